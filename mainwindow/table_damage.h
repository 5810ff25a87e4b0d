#pragma once
// Which pixels of the table a change touched. The table remembers, sprite
// by sprite and outline by outline, what it looked like when its changes
// were last taken; comparing that with the model gives the region to
// repaint:
//
//   - the old and the new rectangle of a sprite whose place, size, picture,
//     visibility or stretching changed;
//   - the overlap of two shown sprites whose stacking swapped (every card
//     redrawn is brought to the front, so most stamps change on a move while
//     the order of the cards that overlap stays as it was);
//   - the old and the new rectangle of an outline that moved, appeared,
//     disappeared or changed colour.
//
// A tick or an event that changes nothing gives an empty region, so a table
// at rest paints nothing; one that did not even touch the model (the spin
// timer's idle ticks) is told by the model's revision alone, without a look
// at any sprite.

#include "display/sprite_model.h"

#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>

namespace velanor {

// Where a sprite and an outline are painted, in widget pixels.
QRect sprite_pixels(const sprite& s);
QRect outline_pixels(const outline& o);
// Whether a sprite puts any pixel on the table.
bool sprite_painted(const sprite& s);

class table_damage {
public:
    // The region that may now look different from when changes were last
    // taken; the model as it is now becomes the new baseline.
    QRegion take_changes(const sprite_model& model);

private:
    struct painted_sprite {
        QRect place;
        picture pic;
        bool shown = false;
        bool stretch = true;
        std::uint64_t stamp = 0;
        friend bool operator==(const painted_sprite&, const painted_sprite&) = default;
    };
    struct painted_outline {
        QRect place;
        bool shown = false;
        std::int32_t color = 0;
        friend bool operator==(const painted_outline&, const painted_outline&) = default;
    };

    static painted_sprite look_of(const sprite_model& model, int index);
    void add_restacking(int index, QRegion& region) const;

    std::array<painted_sprite, sprite_slots> sprites_{};
    std::array<painted_sprite, sprite_slots> now_{}; // scratch, kept to spare the stack
    std::array<painted_outline, outline_count> outlines_{};
    std::array<std::int16_t, sprite_slots> restacked_{};
    const sprite_model* compared_ = nullptr; // the model of the baseline, and its revision then
    std::uint64_t compared_revision_ = 0;
};

} // namespace velanor
