/*
 * Draws a picture chosen by kind and index: the index is checked, the design size is mapped onto
 * the target, and the painter for that kind does the rest. One mutex makes drawings take turns
 * until a flag, which is set once and not cleared, lifts it. The icons come from a single SVG
 * resource.
 */
#include "assets/card_art.h"

#include "assets/card_back.h"
#include "assets/card_face.h"
#include "assets/design_space.h"
#include "assets/spin_frames.h"
#include "assets/svg_icon_engine.h"
#include "assets/win_logo.h"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>

namespace velanor::art {

namespace {

void check_index(art_kind kind, int index)
{
    if (index < 0 || index >= picture_count(kind))
        throw std::out_of_range("velanor::art: picture index " + std::to_string(index) + " out of range");
}

void paint_in_design_units(QPainter& painter, art_kind kind, int index)
{
    switch (kind) {
    // Undoes face_index: 30 becomes suit 2, rank 4, the five of diamonds.
    case art_kind::face: paint_face(painter, index / ranks_per_suit, index % ranks_per_suit); break;
    case art_kind::back: paint_back(painter, index); break;
    case art_kind::spin: paint_spin_frame(painter, index); break;
    case art_kind::logo: paint_win_logo(painter); break;
    }
}

} // namespace

int picture_count(art_kind kind)
{
    switch (kind) {
    case art_kind::face: return face_count;
    case art_kind::back: return back_count;
    case art_kind::spin: return spin_frame_count;
    case art_kind::logo: return logo_count;
    }
    // Reached for a value outside the enum; a count of 0 makes check_index reject any index.
    return 0;
}

QSize natural_size(art_kind kind)
{
    const QSizeF design = kind == art_kind::logo ? logo_design_size : card_design_size;
    return design.toSize();
}

namespace {

std::atomic<bool> side_by_side{false};
std::mutex one_at_a_time;

} // namespace

void allow_drawing_side_by_side()
{
    // Pairs with the acquire load: a thread that sees true also sees the path data laid out before
    // this call.
    side_by_side.store(true, std::memory_order_release);
}

bool drawing_side_by_side_allowed()
{
    return side_by_side.load(std::memory_order_acquire);
}

void paint_picture(QPainter& painter, const QRectF& target, art_kind kind, int index)
{
    check_index(kind, index);
    // Declared outside the if so that the lock, when taken, lasts until the painter is restored.
    // Otherwise it stays empty and nothing waits.
    std::unique_lock<std::mutex> turn;
    if (!drawing_side_by_side_allowed())
        turn = std::unique_lock(one_at_a_time);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    map_design_onto(painter, QSizeF(natural_size(kind)), target);
    paint_in_design_units(painter, kind, index);
    painter.restore();
}

namespace {

QString icon_file()
{
    return QStringLiteral(":/velanor/velanor.svg");
}

} // namespace

QIcon program_icon()
{
    // The QIcon takes ownership of the engine.
    return QIcon(new svg_icon_engine(icon_file()));
}

QIcon window_icon()
{
    auto* engine = new svg_icon_engine(icon_file());
    engine->render_ahead({QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)});
    return QIcon(engine);
}

const char* back_name(int back)
{
    // The order must match the designs table in card_back.cpp, since one index serves both.
    static constexpr std::array<const char*, back_count> names{"Misty", "Rose",  "Mid-Earth",
                                                               "Roman", "Pedal", "Stained"};
    if (back < 0 || back >= back_count)
        throw std::out_of_range("velanor::art: no card back " + std::to_string(back));
    return names[static_cast<std::size_t>(back)];
}

} // namespace velanor::art
