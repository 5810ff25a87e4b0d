/*
 * Draws an SVG file into pixmaps, either when asked or beforehand on a helper thread that hands
 * its pictures back through a future. Both ways go through draw_icon, so the results match. The
 * first call to pixmap with a non-empty size, or to isNull, collects the helper's result and waits
 * if it is still drawing. After that, a normal-mode request for a size drawn ahead is served from
 * the stored pictures, and the rest is rendered by the engine's own renderer, made on first use.
 */
#include "assets/svg_icon_engine.h"

#include <QPainter>
#include <QPixmap>

namespace velanor::art {

namespace {

// A disabled icon is shown faded, the way the desktop shows disabled items.
constexpr qreal disabled_opacity = 0.45;

// The one drawing of the icon, whether asked for now or drawn ahead.
void draw_icon(QSvgRenderer& renderer, QPainter& painter, const QRectF& rect, QIcon::Mode mode)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplying keeps an opacity the caller has already set: a painter at 0.5 draws a disabled
    // icon at 0.225.
    if (mode == QIcon::Disabled)
        painter.setOpacity(painter.opacity() * disabled_opacity);
    renderer.render(&painter, rect);
    painter.restore();
}

} // namespace

svg_icon_engine::svg_icon_engine(const QString& file_name) : file_name_(file_name) { }

void svg_icon_engine::render_ahead(const QList<QSize>& sizes)
{
    // A renderer of its own: one renderer is not drawn from two threads.
    ahead_ = std::async(std::launch::async, [file = file_name_, sizes] {
        // The task holds copies of the file name and sizes, so it never reads the engine's members
        // from the helper thread.
        QSvgRenderer renderer(file);
        drawing drawn{renderer.isValid(), {}};
        for (const QSize& size : sizes) {
            if (size.isEmpty() || !drawn.valid)
                continue;
            QImage picture(size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised pixels, and the icon need not cover them all.
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            draw_icon(renderer, painter, QRectF(QPoint(0, 0), size), QIcon::Normal);
            drawn.pictures.push_back(std::move(picture));
        }
        return drawn;
    });
}

QSvgRenderer& svg_icon_engine::renderer()
{
    if (!renderer_)
        renderer_ = std::make_unique<QSvgRenderer>(file_name_);
    return *renderer_;
}

const svg_icon_engine::drawing* svg_icon_engine::drawn_ahead()
{
    // get() waits for the helper and leaves the future invalid, so this branch runs once per
    // render_ahead; later calls return the stored result.
    if (ahead_.valid())
        drawn_ahead_ = ahead_.get();
    return drawn_ahead_ ? &*drawn_ahead_ : nullptr;
}

void svg_icon_engine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State)
{
    draw_icon(renderer(), *painter, QRectF(rect), mode);
}

QPixmap svg_icon_engine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (size.isEmpty() || isNull())
        return {};
    if (const drawing* ahead = drawn_ahead(); ahead && mode == QIcon::Normal)
        for (const QImage& picture : ahead->pictures)
            if (picture.size() == size)
                return QPixmap::fromImage(picture);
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
    // The copy shares only the file name; it reads the file itself and has no pictures drawn
    // ahead.
    return new svg_icon_engine(file_name_);
}

QString svg_icon_engine::key() const
{
    return QStringLiteral("velanor_svg");
}

bool svg_icon_engine::isNull()
{
    if (const drawing* ahead = drawn_ahead())
        return !ahead->valid;
    return !renderer().isValid();
}

} // namespace velanor::art
