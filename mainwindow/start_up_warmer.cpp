#include "mainwindow/start_up_warmer.h"

#include "mainwindow/score_line.h"

#include <QDBusConnection>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <initializer_list>

namespace velanor {

namespace {

// Measures and draws a few texts in a font, as the menu bar and the score
// line will: the font's file is matched, and its fallbacks are listed.
void lay_out_texts(const QFont& font, std::initializer_list<const char*> texts)
{
    QImage scratch(64, 32, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter painter(&scratch);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const char* text : texts) {
        const QString s = QString::fromLatin1(text);
        metrics.tightBoundingRect(s);
        painter.drawText(QPointF(0, metrics.ascent()), s);
    }
}

void warm_fonts()
{
    QFontDatabase::families();
    lay_out_texts(QGuiApplication::font(), {"File", "Settings", "Help"});
    lay_out_texts(score_font(score_font_pixels), {"Score:", "0123456789", "/200"});
}

void warm_bus_and_images()
{
    QDBusConnection::sessionBus();
    QImageReader::supportedImageFormats();
}

} // namespace

start_up_warmer::start_up_warmer() : fonts_(warm_fonts), bus_and_images_(warm_bus_and_images) {}

start_up_warmer::~start_up_warmer()
{
    fonts_.join();
    bus_and_images_.join();
}

} // namespace velanor
