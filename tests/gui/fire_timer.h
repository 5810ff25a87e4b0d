#pragma once
// A timer's tick delivered at once, as the event loop delivers it when the
// interval is up, so that a test checks what the tick does without waiting
// for the interval on the clock.

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

namespace velanor::testing {

// The timer must be running; a single-shot timer stops, as on a real tick.
inline void fire(QTimer& timer)
{
    QTimerEvent tick(timer.timerId());
    QCoreApplication::sendEvent(&timer, &tick);
}

} // namespace velanor::testing
