#include "assets/card_art.h"

#include <QPainterPath>

namespace velanor::art {

void paint_picture(QPainter& p, const QRectF& r, art_kind kind, int index)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = r.width() * 0.08;
    if (kind == art_kind::back) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor::fromHsv(index * 50, 160, 160));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        const int suit = kind == art_kind::face ? index / 13 : 1;
        const int rank = kind == art_kind::face ? index % 13 : 0;
        static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        static const QString suits[] = {QStringLiteral("\u2665"), QStringLiteral("\u2660"), QStringLiteral("\u2666"),
                                        QStringLiteral("\u2663")};
        p.setPen(suit % 2 == 0 ? Qt::red : Qt::black);
        QFont font = p.font();
        font.setPixelSize(static_cast<int>(r.height() * 0.2));
        p.setFont(font);
        p.drawText(r.adjusted(r.width() * 0.08, r.height() * 0.04, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromLatin1(ranks[rank]) + QLatin1Char('\n') + suits[suit]);
    }
    p.restore();
}

QIcon program_icon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint_picture(p, QRectF(10, 4, 44, 56), art_kind::face, 13);
    return QIcon(pixmap);
}

const char* back_name(int back)
{
    static const char* names[] = {"Misty", "Rose", "Mid-Earth", "Roman", "Pedal", "Stained"};
    return back >= 0 && back < 6 ? names[back] : "";
}

} // namespace velanor::art
