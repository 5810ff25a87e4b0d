#include "assets/picture_cache.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace velanor::art {

namespace {

std::size_t pixmap_bytes(const QPixmap& pixmap)
{
    return static_cast<std::size_t>(pixmap.width()) * static_cast<std::size_t>(pixmap.height()) *
           static_cast<std::size_t>(pixmap.depth()) / 8u;
}

void check_request(art_kind kind, int index, qreal ratio)
{
    if (index < 0 || index >= picture_count(kind))
        throw std::out_of_range("picture_cache: picture index " + std::to_string(index) + " out of range");
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        throw std::invalid_argument("picture_cache: device pixel ratio must be positive");
}

} // namespace

const QPixmap& picture_cache::get(art_kind kind, int index, QSize logical_size, qreal device_pixel_ratio)
{
    check_request(kind, index, device_pixel_ratio);
    static const QPixmap nothing;
    if (logical_size.isEmpty())
        return nothing;

    const render_size size{std::max(1, qRound(logical_size.width() * device_pixel_ratio)),
                           std::max(1, qRound(logical_size.height() * device_pixel_ratio)),
                           device_pixel_ratio};
    note_size_used(kind, size);

    const picture_key key{kind, index, size};
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        found = pictures_.emplace(key, render(kind, index, size)).first;
        bytes_ += pixmap_bytes(found->second);
    }
    return found->second;
}

std::size_t picture_cache::bytes() const
{
    return bytes_;
}

void picture_cache::clear()
{
    pictures_.clear();
    recent_sizes_.clear();
    bytes_ = 0;
}

void picture_cache::note_size_used(art_kind kind, const render_size& size)
{
    std::deque<render_size>& recent = recent_sizes_[kind];
    const auto at = std::find(recent.begin(), recent.end(), size);
    if (at == recent.begin() && at != recent.end())
        return; // the common case: the same size as the last request
    if (at != recent.end())
        recent.erase(at);
    recent.push_front(size);
    while (recent.size() > sizes_kept) {
        drop_size(kind, recent.back());
        recent.pop_back();
    }
}

void picture_cache::drop_size(art_kind kind, const render_size& size)
{
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->first.kind == kind && it->first.size == size) {
            bytes_ -= pixmap_bytes(it->second);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

QPixmap picture_cache::render(art_kind kind, int index, const render_size& size)
{
    QPixmap picture(size.width, size.height);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        paint_picture(painter, QRectF(0, 0, size.width, size.height), kind, index);
    }
    picture.setDevicePixelRatio(size.ratio);
    ++render_count_;
    return picture;
}

} // namespace velanor::art
