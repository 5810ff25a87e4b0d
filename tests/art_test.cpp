#include "assets/card_art.h"
#include "assets/picture_cache.h"
#include "assets/pip_layout.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using velanor::art::art_kind;
using velanor::art::picture_cache;

// Ranks count from 0, so a number card of rank r shows r + 1 pips, and a loop with rank < jack
// covers the ace (0) to the ten (9).
constexpr int ace = 0;
constexpr int jack = 10;
constexpr int king = 12;

// ---- looking at rendered pixels ------------------------------------------------

QImage render(art_kind kind, int index, QSize device_size)
{
    QImage image(device_size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. Without this fill the alpha checks on the corners
    // would read whatever was in memory.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    velanor::art::paint_picture(painter, QRectF(QPointF(0, 0), device_size), kind, index);
    return image;
}

// The default size is twice the natural 71 x 96, so a design unit covers 2 x 2 pixels. Fixed
// limits in the face tests, such as 300 or 500 pixels, belong to that scale and need changing with
// it.
QImage render_face(int suit, int rank, QSize size = {142, 192})
{
    return render(art_kind::face, velanor::art::face_index(suit, rank), size);
}

bool is_opaque(QRgb p)
{
    return qAlpha(p) == 255;
}
bool is_red(QRgb p)
{
    return is_opaque(p) && qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
}
bool is_yellow(QRgb p)
{
    return is_opaque(p) && qRed(p) > 200 && qGreen(p) > 150 && qBlue(p) < 100;
}
bool is_dark(QRgb p)
{
    return is_opaque(p) && qGray(p) < 60;
}
bool is_white(QRgb p)
{
    return is_opaque(p) && qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245;
}
bool is_coloured(QRgb p)
{
    return is_opaque(p) &&
        std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 40;
}
bool is_ink(QRgb p)
{
    return qAlpha(p) > 128 && qGray(p) < 200;
}

template <typename Test>
int count_pixels(const QImage& image, Test test, QRect within = {})
{
    // A default-constructed QRect is null and stands for the whole image. A region passed in is
    // not clipped, so it has to lie inside the image.
    if (within.isNull())
        within = image.rect();
    int n = 0;
    // QRect's bottom() and right() name the last row and column inside the rect, hence <= in both
    // loops. A rect 3 high with its top at 2 visits rows 2, 3 and 4.
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Separate blobs of ink within a region, counted with a flood fill.
int count_ink_blobs(const QImage& image, QRect within)
{
    // One mark per pixel of the whole image, so x and y index it without subtracting the region's
    // corner. The element is char because at() returns a plain reference to it, which
    // std::vector<bool> cannot give.
    std::vector<char> seen(static_cast<std::size_t>(image.width() * image.height()), 0);
    auto at = [&](int x, int y) -> char& { return seen[static_cast<std::size_t>(y * image.width() + x)]; };
    int blobs = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            // A marked pixel belongs to a blob counted earlier in the scan. An unmarked ink pixel
            // is the first one met of a new blob, which is filled completely before the scan goes
            // on.
            if (at(x, y) || !is_ink(image.pixel(x, y)))
                continue;
            ++blobs;
            std::vector<QPoint> todo{{x, y}};
            at(x, y) = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                // With four neighbours, shapes that touch just at a corner count as two blobs.
                // contains() keeps the fill inside the region, so a shape whose parts join outside
                // it counts once per part.
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (within.contains(q) && !at(q.x(), q.y()) && is_ink(image.pixel(q))) {
                        // Marking on push rather than on pop keeps a pixel from being queued again
                        // by its other neighbours.
                        at(q.x(), q.y()) = 1;
                        todo.push_back(q);
                    }
                }
            }
        }
    }
    return blobs;
}

// Whether a blob of pixels passing `test`, at least `least` pixels tall,
// lies wholly inside `within` (touching none of its edges): a sign drawn
// there, not the edge of one that carries on outside it.
template <typename Test>
bool has_whole_blob(const QImage& image, Test test, QRect within, int least)
{
    std::vector<char> seen(static_cast<std::size_t>(image.width() * image.height()), 0);
    auto at = [&](QPoint p) -> char& {
        return seen[static_cast<std::size_t>(p.y() * image.width() + p.x())];
    };
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (at({x, y}) || !test(image.pixel(x, y)))
                continue;
            std::vector<QPoint> todo{{x, y}};
            at({x, y}) = 1;
            int top = y, bottom = y;
            bool touches_edge = false;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!image.rect().contains(q) || !test(image.pixel(q)))
                        continue;
                    if (!within.contains(q)) {
                        touches_edge = true;
                        continue;
                    }
                    if (!at(q)) {
                        at(q) = 1;
                        todo.push_back(q);
                    }
                }
            }
            if (!touches_edge && bottom - top + 1 >= least)
                return true;
        }
    }
    return false;
}

// A rect given in the card's 71 x 96 design units, in an image's pixels.
QRect design_rect(const QImage& image, qreal x, qreal y, qreal w, qreal h)
{
    // At 284 x 384 both scales are 4, so (14, 3, 43, 90) becomes pixels (56, 12, 172, 360).
    // Position and size are rounded separately, so at uneven scales the far edge can be a pixel
    // off.
    const qreal sx = image.width() / 71.0, sy = image.height() / 96.0;
    return QRect(qRound(x * sx), qRound(y * sy), qRound(w * sx), qRound(h * sy));
}

QRgb design_pixel(const QImage& image, qreal x, qreal y)
{
    // Truncating picks the pixel that contains the point: x = 2.5 on an image 170 wide gives 5.98
    // and so column 5. The min keeps a point on the far edge, x = 71, in the last column.
    return image.pixel(std::min(image.width() - 1, static_cast<int>(x * image.width() / 71.0)),
                       std::min(image.height() - 1, static_cast<int>(y * image.height() / 96.0)));
}

// A size in logical pixels and the device pixel ratio to render it at; the pixmap's real size is
// their product, rounded.
struct sized_request {
    QSize logical;
    qreal ratio;
};

// ---- every picture renders at every size -------------------------------------

TEST(Pictures, EveryPictureRendersOpaqueAtItsDeviceSize)
{
    const std::vector<sized_request> card_sizes{
        {{71, 96}, 1.0}, {{35, 48}, 1.0}, {{170, 230}, 1.0}, {{71, 96}, 2.0}, {{113, 153}, 1.5}};
    const std::vector<sized_request> logo_sizes{{{256, 256}, 1.0}, {{64, 64}, 2.0}};
    for (art_kind kind : {art_kind::face, art_kind::back, art_kind::spin, art_kind::logo}) {
        for (const sized_request& r : kind == art_kind::logo ? logo_sizes : card_sizes) {
            picture_cache cache;
            for (int index = 0; index < velanor::art::picture_count(kind); ++index) {
                SCOPED_TRACE(testing::Message()
                             << "kind " << int(kind) << " index " << index << " at " << r.logical.width()
                             << "x" << r.logical.height() << " @" << r.ratio);
                const QPixmap& picture = cache.get(kind, index, r.logical, r.ratio);
                ASSERT_FALSE(picture.isNull());
                EXPECT_EQ(picture.size(), (r.logical.toSizeF() * r.ratio).toSize());
                EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), r.ratio);
                const QImage image = picture.toImage();
                EXPECT_TRUE(is_opaque(image.pixel(image.width() / 2, image.height() / 2)));
            }
        }
    }
}

TEST(Pictures, NaturalSizes)
{
    EXPECT_EQ(velanor::art::natural_size(art_kind::face), QSize(71, 96));
    EXPECT_EQ(velanor::art::natural_size(art_kind::back), QSize(71, 96));
    EXPECT_EQ(velanor::art::natural_size(art_kind::spin), QSize(71, 96));
    EXPECT_EQ(velanor::art::natural_size(art_kind::logo), QSize(256, 256));
}

// Faces and backs share the card's shape: rounded corners that let the table
// show through, a black edge and a white margin inside it.
TEST(Pictures, CardsHaveRoundedCornersBlackEdgeAndWhiteMargin)
{
    for (QSize size : {QSize(71, 96), QSize(170, 230)}) {
        for (art_kind kind : {art_kind::face, art_kind::back, art_kind::spin}) {
            for (int index = 0; index < velanor::art::picture_count(kind); ++index) {
                SCOPED_TRACE(testing::Message()
                             << "kind " << int(kind) << " index " << index << " width " << size.width());
                const QImage image = render(kind, index, size);
                const int r = image.width() - 1, b = image.height() - 1;
                for (QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)})
                    EXPECT_EQ(qAlpha(image.pixel(corner)), 0);
                EXPECT_TRUE(is_dark(image.pixel(0, image.height() / 2)));
                EXPECT_TRUE(is_dark(image.pixel(image.width() / 2, 0)));
                for (QPointF margin :
                     {QPointF(2.5, 48), QPointF(68.5, 48), QPointF(35.5, 2.5), QPointF(35.5, 93.5)})
                    EXPECT_TRUE(is_white(design_pixel(image, margin.x(), margin.y())))
                        << "at " << margin.x() << "," << margin.y();
            }
        }
    }
}

// ---- faces -----------------------------------------------------------------

TEST(Faces, RedSuitsShowRedAndBlackSuitsNone)
{
    for (int suit = 0; suit < 4; ++suit) {
        const bool red_suit = suit == velanor::art::hearts || suit == velanor::art::diamonds;
        // Court cards are left out because they show red in the black suits too, as the court card
        // test below expects.
        for (int rank = ace; rank < jack; ++rank) {
            SCOPED_TRACE(testing::Message() << "suit " << suit << " rank " << rank);
            const QImage image = render_face(suit, rank);
            const int red = count_pixels(image, is_red);
            if (red_suit) {
                EXPECT_GT(red, 300);
            } else {
                EXPECT_EQ(red, 0);
                EXPECT_GT(count_pixels(image, is_dark), 300);
            }
        }
    }
}

// The pips between the corner indices are separate shapes; counting them in
// the rendered card checks the layouts end to end.
TEST(Faces, NumberCardsShowOnePipPerPoint)
{
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = ace; rank < jack; ++rank) {
            if (suit == velanor::art::spades && rank == ace)
                continue; // the ornamental spade is drawn in several pieces
            SCOPED_TRACE(testing::Message() << "suit " << suit << " rank " << rank);
            // Four pixels per design unit. The region runs from 14 to 57 = 71 - 14 units across,
            // between the corner indices, so their ranks and small pips are not counted. A Ten,
            // rank 9, must give 10 blobs.
            const QImage image = render_face(suit, rank, {284, 384});
            EXPECT_EQ(count_ink_blobs(image, design_rect(image, 14, 3, 43, 90)), rank + 1);
        }
    }
}

TEST(Faces, PipLayoutsAreTraditional)
{
    using velanor::art::pip_spots;
    const qreal h = velanor::art::number_pip_height;
    // Ranks 1 to 9 are the Two to the Ten. The ace has no layout here: pip_spots throws for it as
    // it does for the jack.
    for (int rank = 1; rank < jack; ++rank) {
        SCOPED_TRACE(testing::Message() << "card " << rank + 1);
        const auto spots = pip_spots(rank);
        ASSERT_EQ(spots.size(), static_cast<std::size_t>(rank + 1));
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const QPointF c = spots[i].centre;
            // Pips below the card's middle line, y = 48, hang upside down; one exactly on the line
            // stays upright.
            EXPECT_EQ(spots[i].upside_down, c.y() > 48.0);
            // Clear of the corner indices, which reach 12 units in from the sides.
            EXPECT_GT(c.x() - h / 2.0, 12.0);
            // The pip's height stands in for its width here, h / 2 to either side of the centre.
            EXPECT_LT(c.x() + h / 2.0, 71.0 - 12.0);
            for (std::size_t j = i + 1; j < spots.size(); ++j) {
                const QPointF d = c - spots[j].centre;
                EXPECT_GE(std::hypot(d.x(), d.y()), h) << "pips " << i << " and " << j << " overlap";
            }
        }
        // Every layout but the 7's (with its raised middle pip) reads the same
        // either way up.
        const bool symmetric = std::all_of(spots.begin(), spots.end(), [&](const auto& s) {
            // A half turn about the card's centre (35.5, 48) maps (x, y) to (71 - x, 96 - y): a
            // pip at (20, 30) would need a partner at (51, 66). A pip on the centre is its own
            // partner.
            const QPointF turned(71.0 - s.centre.x(), 96.0 - s.centre.y());
            return std::any_of(spots.begin(), spots.end(), [&](const auto& t) {
                return std::hypot(t.centre.x() - turned.x(), t.centre.y() - turned.y()) < 1e-9;
            });
        });
        // This holds in both directions: a Seven that became symmetric would fail just as a
        // lopsided Eight would.
        EXPECT_EQ(symmetric, rank + 1 != 7);
    }
    EXPECT_THROW(pip_spots(0), std::out_of_range);
    EXPECT_THROW(pip_spots(jack), std::out_of_range);
}

TEST(Faces, CourtCardsAreYellowRedAndBlackAndDistinct)
{
    for (int suit = 0; suit < 4; ++suit) {
        std::vector<QImage> courts;
        for (int rank = jack; rank <= king; ++rank) {
            SCOPED_TRACE(testing::Message() << "suit " << suit << " rank " << rank);
            courts.push_back(render_face(suit, rank));
            // At 142 x 192 this is 86 x 148 = 12728 pixels, so a limit of 500 asks for about 4 %
            // of the frame in that colour.
            const QRect frame = design_rect(courts.back(), 14, 11, 43, 74);
            EXPECT_GT(count_pixels(courts.back(), is_yellow, frame), 500);
            EXPECT_GT(count_pixels(courts.back(), is_red, frame), 500);
            EXPECT_GT(count_pixels(courts.back(), is_dark, frame), 300);
        }
        for (std::size_t a = 0; a < courts.size(); ++a)
            for (std::size_t b = a + 1; b < courts.size(); ++b) {
                int differing = 0;
                for (int y = 0; y < courts[a].height(); ++y)
                    for (int x = 0; x < courts[a].width(); ++x)
                        differing += courts[a].pixel(x, y) != courts[b].pixel(x, y) ? 1 : 0;
                // A twentieth of 142 x 192 is 1363 pixels. The whole card is compared, so
                // differing corner letters count towards it as well.
                EXPECT_GT(differing, courts[a].width() * courts[a].height() / 20)
                    << "suit " << suit << ": courts " << a << " and " << b << " look alike";
            }
    }
}

// Twelve figures, not three dressed alike: every court differs from every
// other inside the frame, across suits as well as ranks.
TEST(Faces, EveryCourtFigureIsItsOwn)
{
    std::vector<QImage> courts;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = jack; rank <= king; ++rank)
            courts.push_back(render_face(suit, rank));
    // That is 74 x 80 = 5920 pixels, of which more than 740 must differ in each of the 66 pairs.
    // Starting 17 units in leaves out the corner indices, so a different rank letter cannot
    // satisfy the check. The images share one size, so the first one's scale serves them all.
    const QRect frame = design_rect(courts.front(), 17, 6, 37, 40); // the upper half of the figure
    for (std::size_t a = 0; a < courts.size(); ++a)
        for (std::size_t b = a + 1; b < courts.size(); ++b) {
            int differing = 0;
            for (int y = frame.top(); y <= frame.bottom(); ++y)
                for (int x = frame.left(); x <= frame.right(); ++x)
                    differing += courts[a].pixel(x, y) != courts[b].pixel(x, y) ? 1 : 0;
            EXPECT_GT(differing, frame.width() * frame.height() / 8)
                << "courts " << a << " and " << b << " look alike";
        }
}

// The rank in the corner stands at least 15 % of the card's height at the
// natural size, bold and in the suit's colour, and the same turned round in
// the opposite corner.
TEST(Faces, CornerIndicesAreLargeAtTheNaturalSize)
{
    auto suit_ink = [](int suit) {
        return [suit](QRgb p) {
            return suit % 2 == 0 ? qAlpha(p) == 255 && qRed(p) > 150 && qGreen(p) < 140
                                 : is_ink(p) && qGray(p) < 128;
        };
    };
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = ace; rank <= king; ++rank) {
            SCOPED_TRACE(testing::Message() << "suit " << suit << " rank " << rank);
            const QImage image = render_face(suit, rank, {71, 96});
            const auto ink = suit_ink(suit);
            // The glyph's rows: from the first row with ink in the corner
            // column down to the gap above the small pip.
            auto row_has_ink = [&](int y, bool turned) {
                for (int x = 1; x < 14; ++x)
                    if (ink(turned ? image.pixel(70 - x, 95 - y) : image.pixel(x, y)))
                        return true;
                return false;
            };
            for (bool turned : {false, true}) {
                int first = 0;
                while (first < 30 && !row_has_ink(first, turned))
                    ++first;
                int last = first;
                while (last < 40 && row_has_ink(last + 1, turned))
                    ++last;
                EXPECT_GE(last - first + 1, 15)
                    << (turned ? "bottom right" : "top left"); // 15 % of 96 is 14.4
                EXPECT_LT(first, 6);
            }
            // Bold: the glyph's box is well filled with ink.
            const QRect glyph(1, 3, 13, 15);
            EXPECT_GT(count_pixels(image, ink, glyph), glyph.width() * glyph.height() / 5);
        }
    }
}

// The sizes a card is drawn at on the table: on a 640 x 480 screen, at the
// natural size, in a window 1.5 times as wide, and maximized at 1920 x 1080.
const QSize table_card_sizes[] = {{56, 76}, {71, 96}, {106, 144}, {170, 230}};

// A court figure is double-ended: its lower half is its upper half turned
// half a circle about the card's middle, so within the frame the picture is
// the same either way up, but for the smoothing of its edges.
TEST(Faces, CourtFiguresReadTheSameEitherWayUp)
{
    for (QSize size : table_card_sizes) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = jack; rank <= king; ++rank) {
                SCOPED_TRACE(testing::Message()
                             << "suit " << suit << " rank " << rank << " at " << size.width());
                const QImage image = render_face(suit, rank, size);
                const int w = image.width(), h = image.height();
                // The frame's pixels, as many on each side of the middle.
                const int left = static_cast<int>(15.5 * w / 71.0), top = static_cast<int>(4.0 * h / 96.0);
                int differing = 0, total = 0;
                for (int y = top; y < h - top; ++y) {
                    for (int x = left; x < w - left; ++x) {
                        const QRgb a = image.pixel(x, y), b = image.pixel(w - 1 - x, h - 1 - y);
                        const int diff =
                            std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                        differing += diff > 48 ? 1 : 0;
                        ++total;
                    }
                }
                EXPECT_LE(differing, total / 100) << differing << " of " << total << " pixels differ";
            }
        }
    }
}

// A card fanned in a column shows only a strip along its top: 20 units of
// its 96 as the table is designed, 16 in a long column closed up and a
// little less in the very longest. Within that strip, apart from the rank,
// lies a whole sign of the suit in the suit's colour, at every size the
// table draws.
TEST(Faces, TheStripAFannedCardShowsHoldsItsSuitBesideItsRank)
{
    for (QSize size : table_card_sizes) {
        for (qreal strip : {20.0, 14.0}) {
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank = ace; rank <= king; ++rank) {
                    SCOPED_TRACE(testing::Message() << "suit " << suit << " rank " << rank << " at "
                                                    << size.width() << ", strip " << strip);
                    const QImage image = render_face(suit, rank, size);
                    const bool red = suit % 2 == 0;
                    auto suit_ink = [red](QRgb p) {
                        return red ? qAlpha(p) > 128 && qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110
                                   : qAlpha(p) > 128 && qGray(p) < 90;
                    };
                    // Right of the rank's corner column, inside the card's edge.
                    const QRect shown = design_rect(image, 15, 1.5, 54.5, strip - 1.5);
                    EXPECT_TRUE(has_whole_blob(image, suit_ink, shown, image.height() * 5 / 96))
                        << "no sign of the suit in the strip";
                }
            }
        }
    }
}

// ---- the spinning Ace of Spades ------------------------------------------------

TEST(SpinFrames, RestingFrameIsTheAceOfSpadesFace)
{
    // Frame 9 is the last of the ten. The images must be equal pixel for pixel, so the spin can
    // come to rest on it without a visible change to the card.
    for (QSize size : {QSize(71, 96), QSize(142, 192), QSize(170, 230)})
        EXPECT_EQ(render(art_kind::spin, 9, size), render_face(velanor::art::spades, ace, size))
            << "at width " << size.width();
}

TEST(SpinFrames, SpadeNarrowsToAnEdgeAndWidensAgain)
{
    std::vector<int> dark;
    for (int frame = 0; frame < velanor::art::spin_frame_count; ++frame) {
        const QImage image = render(art_kind::spin, frame, {142, 192});
        // Takes in the central spade but not the corner indices, whose dark pixels would swamp the
        // thin line left when the spade is edge-on.
        dark.push_back(count_pixels(image, is_dark, design_rect(image, 13, 20, 45, 56)));
        EXPECT_EQ(count_pixels(image, is_coloured), 0) << "frame " << frame << " is not black and white";
    }
    // The comparisons are strict, so two neighbouring frames of equal width fail. Frame 4 is the
    // narrowest, and frame 5 must already be wider.
    for (int frame = 1; frame <= 4; ++frame)
        EXPECT_LT(dark[frame], dark[frame - 1]) << "frame " << frame;
    for (int frame = 5; frame <= 9; ++frame)
        EXPECT_GT(dark[frame], dark[frame - 1]) << "frame " << frame;
    EXPECT_LT(dark[4], dark[0] / 10);
    EXPECT_GT(dark[4], 0) << "edge-on, the spade still shows as a line";
    EXPECT_EQ(dark[0], dark[9]);
}

// ---- backs -------------------------------------------------------------------

TEST(Backs, AreNamedAndDistinct)
{
    const std::vector<const char*> names{"Misty", "Rose", "Mid-Earth", "Roman", "Pedal", "Stained"};
    std::vector<QImage> backs;
    for (int back = 0; back < velanor::art::back_count; ++back) {
        // names is indexed by the back's number without a check, so a new back needs its name
        // added to the list in the same position.
        EXPECT_STREQ(velanor::art::back_name(back), names[static_cast<std::size_t>(back)]);
        backs.push_back(render(art_kind::back, back, {71, 96}));
    }
    for (std::size_t a = 0; a < backs.size(); ++a)
        for (std::size_t b = a + 1; b < backs.size(); ++b)
            EXPECT_NE(backs[a], backs[b]) << names[a] << " and " << names[b];
    EXPECT_THROW(velanor::art::back_name(-1), std::out_of_range);
    EXPECT_THROW(velanor::art::back_name(velanor::art::back_count), std::out_of_range);
}

// ---- logo and icon -----------------------------------------------------------

TEST(LogoAndIcon, DrawOnATransparentGround)
{
    const QImage logo = render(art_kind::logo, 0, {256, 256});
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(255, 0)), 0);
    EXPECT_GT(count_pixels(logo, is_white), 256 * 256 / 8);

    const QIcon icon = velanor::art::program_icon();
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 48, 256}) {
        SCOPED_TRACE(testing::Message() << "icon at " << side);
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        // QIcon::pixmap may return a smaller pixmap than asked for, so the size is settled before
        // pixels are counted against it.
        ASSERT_EQ(image.size(), QSize(side, side));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_GT(count_pixels(image, is_opaque), side * side / 5);
    }
}

// The window's icon, drawn ahead on a helper thread, is the same picture as
// the icon drawn when asked, at the sizes drawn ahead and at any other.
TEST(LogoAndIcon, TheWindowIconDrawnAheadIsTheIconDrawnWhenAsked)
{
    const QIcon ahead = velanor::art::window_icon();
    const QIcon asked = velanor::art::program_icon();
    for (int side : {16, 32, 64, 128, 48}) {
        SCOPED_TRACE(testing::Message() << "icon at " << side);
        const QImage drawn_ahead =
            ahead.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage drawn_asked =
            asked.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(drawn_ahead.size(), QSize(side, side));
        EXPECT_GT(count_pixels(drawn_ahead, is_opaque), side * side / 5);
        EXPECT_EQ(drawn_ahead, drawn_asked);
    }
}

// ---- asking for what does not exist ----------------------------------------------

TEST(OutOfRange, IndicesOutsideAKindThrow)
{
    const std::vector<std::pair<art_kind, int>> bad{
        {art_kind::face, -1}, {art_kind::face, 52}, {art_kind::back, -1}, {art_kind::back, 6},
        {art_kind::spin, -1}, {art_kind::spin, 10}, {art_kind::logo, 1}};
    QImage image(71, 96, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    picture_cache cache;
    for (const auto& [kind, index] : bad) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " index " << index);
        EXPECT_THROW(velanor::art::paint_picture(painter, QRectF(0, 0, 71, 96), kind, index),
                     std::out_of_range);
        EXPECT_THROW(cache.get(kind, index, {71, 96}, 1.0), std::out_of_range);
    }
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_THROW(cache.get(art_kind::face, 0, {71, 96}, 0.0), std::invalid_argument);
    EXPECT_TRUE(cache.get(art_kind::face, 0, {0, 96}, 1.0).isNull());
    EXPECT_EQ(cache.render_count(), 0u);
}

// ---- the cache ---------------------------------------------------------------

void request_all_cards(picture_cache& cache, QSize size, qreal ratio = 1.0)
{
    for (art_kind kind : {art_kind::face, art_kind::back, art_kind::spin})
        for (int index = 0; index < velanor::art::picture_count(kind); ++index)
            cache.get(kind, index, size, ratio);
}

// Written out as 68 and not summed from picture_count, so a picture added to one of these kinds
// fails the counts until this is changed too.
constexpr std::size_t all_cards = 52 + 6 + 10;

TEST(PictureCache, RepeatedRequestsShareOneRendering)
{
    picture_cache cache;
    const QPixmap& first = cache.get(art_kind::face, 5, {71, 96}, 1.0);
    const QPixmap& again = cache.get(art_kind::face, 5, {71, 96}, 1.0);
    // Equal addresses show that the second call returned the stored entry and not an equal copy.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(cache.render_count(), 1u);

    // Face 5 is already cached at this size, so the first round adds 67 renderings and the second
    // none.
    request_all_cards(cache, {71, 96});
    request_all_cards(cache, {71, 96});
    EXPECT_EQ(cache.render_count(), all_cards);
    request_all_cards(cache, {170, 230});
    request_all_cards(cache, {170, 230});
    EXPECT_EQ(cache.render_count(), 2 * all_cards) << "a new size renders each picture once";
    request_all_cards(cache, {71, 96});
    EXPECT_EQ(cache.render_count(), 2 * all_cards) << "the previous size is still kept";
}

// Rendered side by side, ahead on a helper thread or one by one: every way
// gives the same pixels.
TEST(PictureCache, PreparedAndAheadPicturesMatchPicturesRenderedOneByOne)
{
    using request = picture_cache::request;
    std::vector<request> wanted;
    for (art_kind kind : {art_kind::face, art_kind::back, art_kind::spin})
        for (int index = 0; index < velanor::art::picture_count(kind); ++index)
            wanted.push_back({kind, index, {170, 230}, 1.0});
    wanted.push_back(wanted.front()); // a repeat is rendered once

    picture_cache one_by_one;
    picture_cache ahead;
    ahead.render_ahead(wanted); // warms the artwork up once it is done
    picture_cache side_by_side;
    // The helper thread may still be working through ahead's list at this point, so prepare() can
    // run alongside it. The parallel cache repeats the call after warm_up().
    side_by_side.prepare(wanted);
    ahead.get(art_kind::face, 0, {71, 96}, 1.0); // a miss waits for the helper thread
    picture_cache::warm_up();
    picture_cache parallel;
    parallel.prepare(wanted);
    // wanted has 69 entries for 68 different pictures. The one more that ahead counts is the face
    // asked for at 71 x 96.
    EXPECT_EQ(parallel.render_count(), all_cards);
    EXPECT_EQ(ahead.render_count(), all_cards + 1);
    for (const request& r : wanted) {
        SCOPED_TRACE(testing::Message() << "kind " << int(r.kind) << " index " << r.index);
        const QImage expected = one_by_one.get(r.kind, r.index, r.logical_size, 1.0).toImage();
        EXPECT_TRUE(parallel.get(r.kind, r.index, r.logical_size, 1.0).toImage() == expected);
        EXPECT_TRUE(side_by_side.get(r.kind, r.index, r.logical_size, 1.0).toImage() == expected);
        EXPECT_TRUE(ahead.get(r.kind, r.index, r.logical_size, 1.0).toImage() == expected);
    }
    EXPECT_EQ(parallel.render_count(), all_cards) << "everything was prepared";
}

TEST(PictureCache, BytesCountPixelsAndClearEmpties)
{
    picture_cache cache;
    EXPECT_EQ(cache.bytes(), 0u);
    cache.get(art_kind::face, 0, {71, 96}, 2.0);
    // 71 x 96 at ratio 2 is 142 x 192 device pixels of 4 bytes, 109056 in all, so device pixels
    // are counted and not logical ones.
    EXPECT_EQ(cache.bytes(), 142u * 192u * 4u);
    cache.get(art_kind::back, 0, {71, 96}, 2.0);
    EXPECT_EQ(cache.bytes(), 2u * 142u * 192u * 4u);
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
    cache.get(art_kind::face, 0, {71, 96}, 2.0);
    // clear() drops the pictures but not the counter: two renderings before it and one after make
    // 3.
    EXPECT_EQ(cache.render_count(), 3u) << "after clear() a picture is rendered afresh";
}

// A HiDPI pixmap painted into its logical rect on a HiDPI surface must land
// one pixel per pixel, unscaled.
TEST(PictureCache, HighDensityPixmapsPaintPixelExact)
{
    picture_cache cache;
    const QPixmap& picture = cache.get(art_kind::face, 25, {71, 96}, 2.0);
    QImage screen(142, 192, QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(2.0);
    // Painting over full transparency leaves the source pixels as they are, so the screen can be
    // compared with the pixmap directly.
    screen.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image's ratio is changed and its pixels are
        // compared.
        QPainter painter(&screen);
        painter.drawPixmap(QRectF(0, 0, 71, 96), picture, QRectF());
    }
    QImage expected = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(1.0);
    expected.setDevicePixelRatio(1.0);
    EXPECT_EQ(screen, expected);
}

TEST(PictureCache, DragResizeKeepsMemoryBounded)
{
    picture_cache cache;
    cache.get(art_kind::logo, 0, {256, 256}, 1.0);
    const std::size_t logo_bytes = cache.bytes();

    std::size_t peak = 0;
    for (int step = 0; step < 12; ++step) {
        request_all_cards(cache, QSize(71 + 8 * step, 96 + 11 * step));
        peak = std::max(peak, cache.bytes());
    }
    // Room for two card sizes at 4 bytes a pixel. The last step, 11, gives 71 + 88 = 159 by 96 +
    // 121 = 217 and the one before it 151 x 206, together 17845648 bytes for 68 pictures each.
    // Keeping a third size at the end would exceed the limit.
    const std::size_t largest_two = all_cards * 4u * (159u * 217u + 151u * 206u);
    EXPECT_LE(peak, largest_two + logo_bytes);
    // 817 renderings: the logo once and 68 cards at each of twelve sizes.
    EXPECT_EQ(cache.render_count(), 1 + 12 * all_cards);

    // The logo's size was kept although the cards went through twelve sizes.
    cache.get(art_kind::logo, 0, {256, 256}, 1.0);
    EXPECT_EQ(cache.render_count(), 1 + 12 * all_cards);
    // A size passed through long ago is rendered again when it comes back.
    cache.get(art_kind::face, 0, {71, 96}, 1.0);
    EXPECT_EQ(cache.render_count(), 2 + 12 * all_cards);
}

// ---- the application every test runs in -----------------------------------------

class gui_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QGuiApplication refers to argc and argv for as long as it lives, so they are static and
        // outlast SetUp().
        static int argc = 1;
        static char name[] = "art_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Destroys the application while main is still running, rather than leaving it to the
    // destruction of the environment object.
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform so that no display is needed, but keeps a platform the
    // caller has set. The variable is read when QGuiApplication is constructed, so it must be in
    // place before SetUp() runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new gui_environment);
    // Googletest owns the environment passed to it above and deletes it, so main must not.
    return RUN_ALL_TESTS();
}
