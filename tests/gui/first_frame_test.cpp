// The window's first frame with its buffer readied on helper threads: the
// buffer the frame is painted into holds exactly what the window paints.

#include "mainwindow/backing_store_warmer.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace velanor::testing {

namespace {

// Paints every pixel in a colour of its own place, so that any pixel the
// buffer got wrong shows.
class pattern_window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage pattern(size(), QImage::Format_RGB32);
        for (int y = 0; y < pattern.height(); ++y)
            for (int x = 0; x < pattern.width(); ++x)
                pattern.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x * 7 + y * 13) & 0xff));
        QPainter(this).drawImage(0, 0, pattern);
    }
};

// The first frame, read back from the window's own buffer.
QImage first_frame(QWidget& window, bool readied)
{
    std::unique_ptr<backing_store_warmer> warmer;
    if (readied)
        warmer = std::make_unique<backing_store_warmer>(window);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const auto* buffer = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return buffer ? buffer->convertToFormat(QImage::Format_RGB32) : QImage();
}

} // namespace

TEST(FirstFrame, ReadiedBufferHoldsWhatTheWindowPaints)
{
    pattern_window window;
    window.resize(800, 600);
    window.winId(); // as the game's window is made native before it is shown
    const backing_store_warmer probe(window);
    EXPECT_GT(probe.helper_count(), 0u) << "the buffer was not found";

    pattern_window plain;
    plain.resize(800, 600);
    const QImage expected = first_frame(plain, false);
    const QImage frame = first_frame(window, true);
    ASSERT_EQ(frame.size(), QSize(800, 600));
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(frame, window.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// A window not made native yet has no buffer: nothing is started, and the
// window is painted as ever once shown.
TEST(FirstFrame, WindowWithoutBufferStartsNothing)
{
    pattern_window window;
    window.resize(200, 100);
    EXPECT_EQ(backing_store_warmer(window).helper_count(), 0u);
    const QImage frame = first_frame(window, false);
    EXPECT_EQ(frame, window.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace velanor::testing
