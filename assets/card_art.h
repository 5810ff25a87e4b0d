#pragma once

#include <QIcon>
#include <QPainter>
#include <QRectF>
#include <QSize>

namespace velanor::art {

enum class art_kind { face, back, spin, logo };

// How many pictures each kind has; an index runs from 0 to count - 1.
inline constexpr int face_count = 52; // suit * 13 + rank
inline constexpr int back_count = 6;
inline constexpr int spin_frame_count = 10; // frame 9 is the Ace of Spades at rest
inline constexpr int logo_count = 1;

// Suits and ranks as the index of a face is built from them.
inline constexpr int hearts = 0, spades = 1, diamonds = 2, clubs = 3;
inline constexpr int ranks_per_suit = 13; // 0 Ace, 1 = 2, ..., 9 = 10, 10 J, 11 Q, 12 K
constexpr int face_index(int suit, int rank)
{
    return suit * ranks_per_suit + rank;
}

int picture_count(art_kind kind);

// The size the artwork is designed at: 71 x 96 for cards, backs and spin
// frames, 256 x 256 for the logo.
QSize natural_size(art_kind kind);

// Draws the picture as vectors, stretched to fill target, at any size.
// Throws std::out_of_range for an index outside 0 .. picture_count(kind) - 1.
// Safe from any thread: the artwork shares its paths between pictures, and
// a path lays out its drawing data on first use, so until every picture
// has been drawn once (allow_drawing_side_by_side) pictures are drawn one
// at a time, whichever thread asks.
void paint_picture(QPainter& painter, const QRectF& target, art_kind kind, int index);

// Called once every picture has been drawn: from then on pictures may be
// drawn on several threads at once, without waiting on each other.
void allow_drawing_side_by_side();
bool drawing_side_by_side_allowed();

// The program's icon, drawn from velanor.svg at whatever size is asked for.
QIcon program_icon();
// The same icon for a window: the sizes a window asks for as it is made
// (those the X11 platform asks of an icon that lists none) are drawn ahead on
// a helper thread meanwhile.
QIcon window_icon();

// "Misty", "Rose", "Mid-Earth", "Roman", "Pedal", "Stained".
// Throws std::out_of_range for a back outside 0 .. back_count - 1.
const char* back_name(int back);

} // namespace velanor::art
