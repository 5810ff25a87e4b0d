#pragma once
// The sprite model of the table: the indexed card sprites `Image1`, the pile
// outlines `Shape1` and the six card-back pictures `ImgCardBacks`.
//
// The table is never painted card by card: drawing means moving these
// sprites, showing or hiding them and bringing them to the front. The window
// paints whatever the model says. Index scheme of Image1:
//
//   0            the tablet sprite
//   1..4         ace drop target of pile index - 1 (no picture)
//   5            placeholder sprite (never shown)
//   20..29       column drop zone of column index - 20 (no picture)
//   100+10c+r    back sprite of row r of column c (c = 1..9, r < c)
//   200..299     face sprites; suit s owns 200+25s .. 224+25s
//   625..634     spin frames 0..9 of the Ace of Spades (never shown)

#include <array>
#include <cstdint>

namespace velanor {

// What a sprite shows. Pictures are values, so assigning the picture of one
// sprite to another shares it, as the window toolkit would.
struct picture {
    enum class kind : std::uint8_t { none, face, back, spin };
    kind what = kind::none;
    std::int16_t index = 0; // face: suit * 13 + rank; back: 0..5; spin: frame 0..9

    static constexpr picture face(int suit, int rank)
    {
        return {kind::face, static_cast<std::int16_t>(suit * 13 + rank)};
    }
    static constexpr picture back(int n) { return {kind::back, static_cast<std::int16_t>(n)}; }
    static constexpr picture spin(int frame) { return {kind::spin, static_cast<std::int16_t>(frame)}; }
    friend constexpr bool operator==(picture, picture) = default;
};

struct sprite {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool visible = false;
    bool stretch = true;    // draw the picture at the sprite's size, or at its own
    bool auto_drag = false; // pressing the mouse on it starts a drag at once
    bool border = false;    // a single-line border
    picture pic;
};

struct outline {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool visible = true;
    std::int32_t border_color = 0; // red + 256 green + 65536 blue
};

// Index helpers of the scheme above.
constexpr int tablet_sprite = 0;
constexpr int placeholder_sprite = 5;
constexpr int ace_drop_target(int pile)
{
    return 1 + pile;
}
constexpr int column_drop_zone(int column)
{
    return 20 + column;
}
constexpr int back_sprite(int column, int row)
{
    return 100 + 10 * column + row;
}
constexpr int back_sprite_column(int back)
{
    return (back - 100) / 10;
}
constexpr int back_sprite_row(int back)
{
    return (back - 100) % 10;
}
constexpr int first_face_sprite = 200;
constexpr int last_face_sprite = 299;
// A suit's 25 face sprites: its Ace, its first 2 to King, then its second 2
// to King. The slot 0..24 of a card within its suit is rank + 12 * copy.
constexpr int face_sprites_per_suit = 25;
constexpr int face_sprite_slot(int rank, int copy)
{
    return rank + 12 * copy;
}
constexpr int face_sprite_at(int suit, int slot)
{
    return first_face_sprite + face_sprites_per_suit * suit + slot;
}
constexpr int face_sprite(int suit, int rank, int copy)
{
    return face_sprite_at(suit, face_sprite_slot(rank, copy));
}
constexpr int face_sprite_suit(int face)
{
    return (face - first_face_sprite) / face_sprites_per_suit;
}
constexpr int face_sprite_slot_of(int face)
{
    return (face - first_face_sprite) % face_sprites_per_suit;
}
// Slots 0..12 are first copies: the Ace and the first 2 to King.
constexpr bool is_first_copy_slot(int slot)
{
    return slot <= 12;
}
constexpr int rank_of_slot(int slot)
{
    return is_first_copy_slot(slot) ? slot : slot - 12;
}
constexpr int ace_of_spades_sprite = 225;
constexpr int first_spin_frame = 625;
constexpr int last_spin_frame = 634;
constexpr int sprite_slots = 635;
constexpr int outline_count = 15;
constexpr int ace_outline(int pile)
{
    return pile;
}
constexpr int column_outline(int column)
{
    return 4 + column;
}
constexpr int tablet_outline = 14;

// True for every index the scheme defines.
bool sprite_exists(int index);

// The picture a face sprite carries of its own: first copies have their
// card's face, second copies none until the window gives them one.
picture own_face_picture(int face_sprite);

class sprite_model {
public:
    sprite_model();

    // Checked access: an index the scheme does not define is a run-time fault.
    sprite& image(int index);
    const sprite& image(int index) const;
    outline& shape(int index);
    const outline& shape(int index) const;
    picture card_back_picture(int back) const; // ImgCardBacks(back), back = 0..5

    void move(int index, float left, float top, float width, float height);
    void bring_to_front(int index);

    // Sprites from the backmost to the frontmost; `count` of them are valid.
    const std::array<std::int16_t, sprite_slots>& stacking_order() const;
    int sprite_count() const { return count_; }
    // Where a sprite stands in the stacking: of two sprites, the one with the
    // greater stamp lies in front. A sprite's stamp changes only when it is
    // brought to the front.
    std::uint64_t stacking_stamp(int index) const { return stamps_[static_cast<std::size_t>(index)]; }
    // The topmost visible sprite containing the point, or -1.
    int sprite_at(float x, float y) const;

    // Counts the accesses that may have changed the model: every non-const
    // one. While it stays the same the model is exactly as it was, so a tick
    // that touched nothing is known to have changed nothing without
    // comparing the table sprite by sprite.
    std::uint64_t revision() const { return revision_; }

private:
    std::array<sprite, sprite_slots> sprites_{};
    std::array<outline, outline_count> shapes_{};
    // Every card redrawn is brought to the front, many times a move, so that
    // only stamps the sprite; the order is sorted from the stamps when it is
    // next asked for (a paint, a mouse press).
    std::array<std::uint64_t, sprite_slots> stamps_{};
    std::uint64_t next_stamp_ = 0;
    mutable std::array<std::int16_t, sprite_slots> order_{};
    mutable bool order_stale_ = false;
    int count_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace velanor
