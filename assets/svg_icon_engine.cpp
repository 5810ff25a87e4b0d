#include "assets/svg_icon_engine.h"

#include <QPainter>
#include <QPixmap>

namespace velanor::art {

namespace {

// A disabled icon is shown faded, the way the desktop shows disabled items.
constexpr qreal disabled_opacity = 0.45;

} // namespace

svg_icon_engine::svg_icon_engine(const QString& file_name)
    : file_name_(file_name), renderer_(file_name)
{
}

void svg_icon_engine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (mode == QIcon::Disabled)
        painter->setOpacity(painter->opacity() * disabled_opacity);
    renderer_.render(painter, QRectF(rect));
    painter->restore();
}

QPixmap svg_icon_engine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (size.isEmpty() || !renderer_.isValid())
        return {};
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return picture;
}

QSize svg_icon_engine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    return size;
}

QIconEngine* svg_icon_engine::clone() const
{
    return new svg_icon_engine(file_name_);
}

QString svg_icon_engine::key() const
{
    return QStringLiteral("velanor_svg");
}

bool svg_icon_engine::isNull()
{
    return !renderer_.isValid();
}

} // namespace velanor::art
