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

// The session bus is found (or found missing) once for the whole program.
void warm_session_bus()
{
    QDBusConnection::sessionBus();
}

void warm_image_plugins()
{
    QImageReader::supportedImageFormats();
}

} // namespace

start_up_warmer::start_up_warmer()
    : fonts_(warm_fonts), session_bus_(warm_session_bus), image_plugins_(warm_image_plugins)
{
}

start_up_warmer::~start_up_warmer()
{
    fonts_.join();
    session_bus_.join();
    image_plugins_.join();
}

} // namespace velanor
