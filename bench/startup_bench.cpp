// Start-up figures: from the start of the process to the first painted frame
// of the main window, and the peak memory after the first deal.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/velanor_startup_bench
//  or: xvfb-run -a build/bench/velanor_startup_bench

#include "store/settings_store.h"
#include "mainwindow/frmcards.h"
#include "mainwindow/table_view.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Seconds since the process started, from the kernel's record of its start.
double seconds_since_process_start()
{
    std::ifstream stat_file("/proc/self/stat");
    std::string line;
    std::getline(stat_file, line);
    // Field 22 is the start time in clock ticks after boot; skip past the command name.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i)
        fields >> field;
    unsigned long long start_ticks = 0;
    fields >> start_ticks;
    std::ifstream uptime_file("/proc/uptime");
    double uptime = 0;
    uptime_file >> uptime;
    return uptime - static_cast<double>(start_ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double peak_memory_mib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Quits the program once the table has been painted for the first time.
class first_paint_watch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::printf("start-up to first painted frame: %.0f ms\n",
                            seconds_since_process_start() * 1000);
                std::printf("peak memory after the first deal and paint: %.1f MiB\n", peak_memory_mib());
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir config; // keep the player's own settings out of it
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    velanor::qt_settings_store store;
    velanor::frmcards window(store);
    first_paint_watch watch;
    window.table().installEventFilter(&watch);
    window.show();
    return app.exec();
}
