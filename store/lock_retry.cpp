/*
 * Runs a pending retry from a single-shot QTimer, so that the thread goes on handling events
 * between attempts; a caller on a thread with no event loop sleeps instead.
 */
#include "store/lock_retry.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace velanor {

namespace {

class event_loop_timer : public lock_retry_schedule {
public:
    event_loop_timer()
    {
        clock_.start();
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Emptied before the call: a retry that finds the lock still held uses call_after
            // again, which would otherwise assign over the function while it runs.
            if (retry_)
                std::exchange(retry_, nullptr)();
        });
    }
    std::int64_t now_ms() override { return clock_.elapsed(); }
    bool can_call_later() override { return QThread::currentThread()->loopLevel() > 0; }
    void call_after(int ms, std::function<void()> retry) override
    {
        retry_ = std::move(retry);
        timer_.start(ms);
    }
    void sleep_ms(int ms) override { QThread::msleep(static_cast<unsigned long>(ms)); }

private:
    QElapsedTimer clock_;
    QTimer timer_;
    std::function<void()> retry_;
};

} // namespace

std::unique_ptr<lock_retry_schedule> event_loop_schedule()
{
    return std::make_unique<event_loop_timer>();
}

} // namespace velanor
