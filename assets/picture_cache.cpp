#include "assets/picture_cache.h"

namespace velanor::art {

const QPixmap& picture_cache::get(art_kind kind, int index, QSize size, qreal dpr)
{
    const QString key = QStringLiteral("%1/%2/%3x%4@%5").arg(int(kind)).arg(index).arg(size.width()).arg(size.height()).arg(dpr);
    auto found = cache_.find(key);
    if (found != cache_.end())
        return *found;
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint_picture(p, QRectF(QPointF(0, 0), QSizeF(size)), kind, index);
    p.end();
    return *cache_.insert(key, pixmap);
}

std::size_t picture_cache::bytes() const
{
    std::size_t total = 0;
    for (const QPixmap& p : cache_)
        total += static_cast<std::size_t>(p.width()) * static_cast<std::size_t>(p.height()) * 4;
    return total;
}

} // namespace velanor::art
