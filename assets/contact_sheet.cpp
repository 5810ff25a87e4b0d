// Writes one PNG with every picture the game shows, at the natural size and
// at a device pixel ratio of 2, plus the logo and the icon, so that the
// whole set can be reviewed at a glance.
//
// usage: velanor_contact_sheet out.png

#include "assets/card_art.h"
#include "assets/picture_cache.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

using velanor::art::art_kind;

constexpr int gap = 8;
constexpr int columns = 13;

struct sheet_layout {
    qreal ratio;
    int top;
};

// Height of one section: four rows of faces and one row of backs and frames.
int section_height(qreal ratio)
{
    const int card_height = qRound(96 * ratio);
    return 6 * (card_height + gap) + gap;
}

void draw_picture(QPainter& painter, velanor::art::picture_cache& cache, art_kind kind, int index, QPoint at,
                  qreal ratio)
{
    const QPixmap& picture = cache.get(kind, index, velanor::art::natural_size(kind), ratio);
    // Drawn at its device size, one pixel per pixel, as a HiDPI screen shows it.
    painter.drawPixmap(QRect(at, picture.size()), picture, picture.rect());
}

void draw_section(QPainter& painter, velanor::art::picture_cache& cache, const sheet_layout& layout)
{
    const int w = qRound(71 * layout.ratio) + gap;
    const int h = qRound(96 * layout.ratio) + gap;
    for (int face = 0; face < velanor::art::face_count; ++face)
        draw_picture(painter, cache, art_kind::face, face,
                     QPoint(gap + (face % columns) * w, layout.top + (face / columns) * h), layout.ratio);
    for (int back = 0; back < velanor::art::back_count; ++back)
        draw_picture(painter, cache, art_kind::back, back, QPoint(gap + back * w, layout.top + 4 * h),
                     layout.ratio);
    for (int frame = 0; frame < velanor::art::spin_frame_count; ++frame)
        draw_picture(painter, cache, art_kind::spin, frame, QPoint(gap + frame * w, layout.top + 5 * h),
                     layout.ratio);
}

void draw_logo_and_icons(QPainter& painter, int top)
{
    velanor::art::paint_picture(painter, QRectF(gap, top, 256, 256), art_kind::logo, 0);
    const QIcon icon = velanor::art::program_icon();
    int x = 256 + 3 * gap;
    for (int size : {256, 128, 64, 48, 32, 16}) {
        painter.drawPixmap(x, top, icon.pixmap(QSize(size, size)));
        x += size + gap;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);

    const int width = gap + columns * (qRound(71 * 2.0) + gap);
    const int height = section_height(1.0) + section_height(2.0) + 256 + 2 * gap;
    QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0, 120, 60)); // the table's green, so transparent corners show
    {
        QPainter painter(&sheet);
        velanor::art::picture_cache cache;
        draw_section(painter, cache, {1.0, gap});
        draw_section(painter, cache, {2.0, section_height(1.0)});
        draw_logo_and_icons(painter, section_height(1.0) + section_height(2.0));
    }
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
