#pragma once
// The box a handler leaves open for the player, found once the handler has
// returned. A handler that waits for its box instead (a nested event loop)
// would never return while the box is up: a guard closes the box from inside
// that loop, so the test fails rather than hangs.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

namespace velanor::testing {

template <class Handler>
QWidget* box_left_open_by(Handler&& handler)
{
    bool waited = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&waited] {
        waited = true;
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    guard.start(0);
    std::forward<Handler>(handler)();
    guard.stop();
    EXPECT_FALSE(waited) << "the handler waited for its box to be answered";
    return waited ? nullptr : QApplication::activeModalWidget();
}

} // namespace velanor::testing
