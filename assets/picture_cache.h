#pragma once

#include "assets/card_art.h"

#include <QHash>
#include <QPixmap>

namespace velanor::art {

// Rendered pictures, shared by every sprite that shows them.
class picture_cache {
public:
    const QPixmap& get(art_kind kind, int index, QSize logical_size, qreal device_pixel_ratio);
    std::size_t bytes() const;
    void clear() { cache_.clear(); }

private:
    QHash<QString, QPixmap> cache_;
};

} // namespace velanor::art
