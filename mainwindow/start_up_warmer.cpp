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

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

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

// Fontconfig's configuration, read before the application exists: the
// application makes no call into fontconfig while it is made.
void read_fontconfig_configuration()
{
    FcInit();
}

// Qt's list of the fonts, and the menus' and the score line's first texts.
void warm_qt_fonts()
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

// A helper started while the window's thread is busy making the application
// must not take that thread's processor whenever the thread waits a moment
// for the X server: the thread would go on elsewhere, its caches cold (on
// the machine measured, that made the application 3.5 to 6 ms, a third or
// more, slower to make). So the helper keeps to one other processor while
// it works beside the application, and is free again afterwards.
class kept_off_this_processor {
public:
    kept_off_this_processor()
    {
        CPU_ZERO(&allowed_);
        CPU_ZERO(&other_);
        const int here = sched_getcpu();
        if (here < 0 || sched_getaffinity(0, sizeof allowed_, &allowed_) != 0)
            return;
        for (int step = 1; step < CPU_SETSIZE; ++step) {
            const int cpu = (here + step) % CPU_SETSIZE;
            if (CPU_ISSET(cpu, &allowed_)) {
                CPU_SET(cpu, &other_);
                kept_ = true;
                return;
            }
        }
    }
    // Called on the helper's own thread.
    void keep_to_the_other() const
    {
        if (kept_)
            pthread_setaffinity_np(pthread_self(), sizeof other_, &other_);
    }
    void free_again() const
    {
        if (kept_)
            pthread_setaffinity_np(pthread_self(), sizeof allowed_, &allowed_);
    }

private:
    cpu_set_t allowed_;
    cpu_set_t other_;
    bool kept_ = false;
};

} // namespace

start_up_warmer::start_up_warmer()
{
    const kept_off_this_processor placement;
    fonts_ = std::thread([placement, made = application_.get_future()]() mutable {
        placement.keep_to_the_other();
        read_fontconfig_configuration();
        placement.free_again();
        if (made.get())
            warm_qt_fonts();
    });
}

void start_up_warmer::application_made()
{
    application_.set_value(true);
    told_ = true;
    session_bus_ = std::thread(warm_session_bus);
    image_plugins_ = std::thread(warm_image_plugins);
}

start_up_warmer::~start_up_warmer()
{
    if (!told_)
        application_.set_value(false);
    fonts_.join();
    if (session_bus_.joinable())
        session_bus_.join();
    if (image_plugins_.joinable())
        image_plugins_.join();
}

} // namespace velanor
