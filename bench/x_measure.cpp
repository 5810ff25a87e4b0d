// Measures what reaches the screen, side by side for the game and for an
// empty Qt window (the floor), on the X display in $DISPLAY:
//
//   start-up   process start to the first frame that covers half the window;
//              with --menu-window, also for a main window with only the
//              game's menus and score line, which tells what of the game's
//              start is Qt's for a menu bar and a line of text
//   idle       repaints, client CPU and X server CPU while nobody touches it,
//              from the moment the program has come to rest, against the
//              empty window with and without a timer ticking as the game's
//   resize     800 x 600 to 1920 x 1080, then to 3840 x 2160: time to the last
//              frame (the crisp one) and the client's CPU for it
//   click      the area repainted by a click on the tablet at 1920 x 1080
//   drag       the area repainted by each step of dragging a card
//
// Repaints are read from the X server's own DAMAGE events on the root
// window, which report every change of every window on it; the mouse is
// driven through XTEST, as a real pointer would. Run it through
// `scripts/bench --x`, which starts a virtual screen for it.
//
//   velanor_x_measure --floor PROGRAM --game PROGRAM [--menu-window PROGRAM] [--trials N]
//                     [--idle SECONDS] [--idle-trials N] [--server-pid PID]

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

double now_ms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of every thread of a process, in milliseconds, from the
// scheduler's own accounting (finer than the tick-based counters).
double process_cpu_ms(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return 0;
    double total_ns = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double ns = 0;
        if (stat >> ns)
            total_ns += ns;
    }
    closedir(dir);
    return total_ns / 1e6;
}

struct rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Which pixels of a window were repainted, counted once however often.
class coverage {
public:
    void reset(const rect& window)
    {
        window_ = window;
        pixels_.assign(static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height), 0);
        covered_ = 0;
    }
    // Adds a damaged rectangle in screen coordinates; false when it misses the window.
    bool add(const rect& r)
    {
        const int left = std::max(r.x, window_.x) - window_.x;
        const int top = std::max(r.y, window_.y) - window_.y;
        const int right = std::min(r.x + r.width, window_.x + window_.width) - window_.x;
        const int bottom = std::min(r.y + r.height, window_.y + window_.height) - window_.y;
        if (left >= right || top >= bottom)
            return false;
        for (int y = top; y < bottom; ++y) {
            std::uint8_t* row =
                &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(window_.width)];
            for (int x = left; x < right; ++x) {
                covered_ += row[x] == 0;
                row[x] = 1;
            }
        }
        return true;
    }
    long covered() const { return covered_; }

private:
    rect window_;
    std::vector<std::uint8_t> pixels_;
    long covered_ = 0;
};

struct repaints {
    int events = 0;    // damage reports that touched the window
    long pixels = 0;   // distinct pixels repainted
    double first = -1; // time of the first report, ms
    double last = -1;  // time of the last report, ms
};

class screen {
public:
    screen()
    {
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            std::fprintf(stderr, "cannot open the X display\n");
            std::exit(2);
        }
        int error_base = 0;
        if (!XDamageQueryExtension(display_, &damage_event_, &error_base)) {
            std::fprintf(stderr, "the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        int a = 0, b = 0, c = 0, d = 0;
        if (!XTestQueryExtension(display_, &a, &b, &c, &d)) {
            std::fprintf(stderr, "the X server has no XTEST extension\n");
            std::exit(2);
        }
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XDamageCreate(display_, root_, XDamageReportRawRectangles);
        XSync(display_, False);
    }

    // Waits for the next event until `deadline`; false when the time ran out.
    bool next_event(XEvent& event, double deadline)
    {
        while (!XPending(display_)) {
            const double left = deadline - now_ms();
            if (left <= 0)
                return false;
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(display_), &fds);
            timeval wait{static_cast<time_t>(left / 1000),
                         static_cast<suseconds_t>(static_cast<long>(left * 1000) % 1000000)};
            select(ConnectionNumber(display_) + 1, &fds, nullptr, nullptr, &wait);
        }
        XNextEvent(display_, &event);
        return true;
    }

    // The damaged rectangle of a damage event, or nothing for other events.
    bool damage_of(const XEvent& event, rect& r) const
    {
        if (event.type != damage_event_ + XDamageNotify)
            return false;
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(event);
        r = {d.area.x, d.area.y, d.area.width, d.area.height};
        return true;
    }

    // Waits for a top-level window to be mapped.
    Window wait_for_window(double deadline)
    {
        XEvent event;
        while (next_event(event, deadline))
            if (event.type == MapNotify && !event.xmap.override_redirect && event.xmap.event == root_)
                return event.xmap.window;
        return 0;
    }

    rect geometry(Window window)
    {
        XWindowAttributes a{};
        XGetWindowAttributes(display_, window, &a);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
        return {x, y, a.width, a.height};
    }

    // Collects the repaints of `window` until nothing was repainted for
    // `quiet` ms, or until `duration` ms have passed, whichever is first.
    repaints collect(const rect& window, double quiet, double duration, coverage& cover)
    {
        cover.reset(window);
        repaints seen;
        const double start = now_ms();
        const double end = start + duration;
        double deadline = std::min(end, start + quiet);
        XEvent event;
        while (next_event(event, deadline)) {
            rect r;
            if (!damage_of(event, r) || !cover.add(r))
                continue;
            const double t = now_ms();
            ++seen.events;
            if (seen.first < 0)
                seen.first = t;
            seen.last = t;
            deadline = std::min(end, t + quiet);
        }
        seen.pixels = cover.covered();
        return seen;
    }

    void drain(double ms)
    {
        XEvent event;
        const double deadline = now_ms() + ms;
        while (next_event(event, deadline)) { }
    }

    void resize(Window window, int width, int height)
    {
        XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XFlush(display_);
    }

    void pointer_to(int x, int y)
    {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XFlush(display_);
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
        XFlush(display_);
    }

private:
    Display* display_ = nullptr;
    Window root_ = 0;
    int damage_event_ = 0;
};

pid_t launch(const std::string& program, std::vector<std::string> args)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        std::perror(program.c_str());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

struct idle_figures {
    double waited_ms = -1; // from the first frame to the start of the idle phase
    bool rested = false;   // false when the wait ran into its cap
    double repaints = -1, pixels = -1, cpu_ms = -1, server_ms = -1;
};

struct trial {
    double startup_ms = -1;
    idle_figures idle;
    double resize_ms[2] = {-1, -1}, resize_cpu_ms[2] = {-1, -1};
    double click_pixels = -1, click_share = -1;
    double drag_pixels = -1, drag_share = -1;
};

struct options {
    std::string floor, game, menu_window;
    int trials = 5;
    double idle_seconds = 20;
    int idle_trials = 3;
    pid_t server = 0;
};

constexpr int sizes[2][2] = {{1920, 1080}, {3840, 2160}};
// The game's spin timer between spins, before the first one.
constexpr int game_idle_tick_ms = 500;

// A program started and showing its first frame.
struct started {
    pid_t pid = 0;
    Window window = 0;
    rect area;
    double startup_ms = -1;
};

started start(screen& x, const std::string& program, const std::vector<std::string>& args)
{
    started p;
    coverage cover;
    const double began = now_ms();
    p.pid = launch(program, args);
    p.window = x.wait_for_window(began + 10000);
    if (!p.window) {
        std::fprintf(stderr, "%s: no window appeared\n", program.c_str());
        stop(p.pid);
        return p;
    }
    p.area = x.geometry(p.window);
    // The first frame: the first repaints that together cover half the window.
    cover.reset(p.area);
    XEvent event;
    const double deadline = began + 10000;
    while (x.next_event(event, deadline)) {
        rect r;
        if (x.damage_of(event, r) && cover.add(r) &&
            cover.covered() * 2 >= static_cast<long>(p.area.width) * p.area.height) {
            p.startup_ms = now_ms() - began;
            break;
        }
    }
    return p;
}

// A program at rest: a whole second with no repaint and under 2 ms of CPU
// (the game's spin timer costs about a tenth of that). The game is not at
// rest at its first frame: its solver is deciding the deal, which takes
// from a few milliseconds to seconds, and shows the answer on the score
// line when it has it.
constexpr double rest_span_ms = 1000;
constexpr double rest_cpu_ms = 2;
constexpr double first_wait_ms = 1500;
constexpr double rest_cap_ms = 20000;

// Waits from the first frame until the program is at rest, or until the
// cap; fills in how long that took and whether it came to rest.
void wait_for_rest(screen& x, const started& p, idle_figures& idle)
{
    const double began = now_ms();
    x.drain(first_wait_ms);
    coverage cover;
    while (now_ms() - began < rest_cap_ms) {
        const double cpu = process_cpu_ms(p.pid);
        const repaints seen = x.collect(p.area, rest_span_ms, rest_span_ms, cover);
        if (seen.events == 0 && process_cpu_ms(p.pid) - cpu < rest_cpu_ms) {
            idle.rested = true;
            break;
        }
    }
    idle.waited_ms = now_ms() - began;
}

void measure_idle(screen& x, const started& p, const options& opt, idle_figures& idle)
{
    wait_for_rest(x, p, idle);
    coverage cover;
    const double cpu = process_cpu_ms(p.pid);
    const double server = opt.server ? process_cpu_ms(opt.server) : 0;
    const repaints seen = x.collect(p.area, opt.idle_seconds * 1000, opt.idle_seconds * 1000, cover);
    idle.cpu_ms = process_cpu_ms(p.pid) - cpu;
    idle.server_ms = opt.server ? process_cpu_ms(opt.server) - server : -1;
    idle.repaints = seen.events;
    idle.pixels = static_cast<double>(seen.pixels);
}

// The empty window with a timer ticking at the game's idle interval: only idle.
idle_figures run_ticking_floor(screen& x, const options& opt)
{
    idle_figures idle;
    const started p = start(x, opt.floor, {"--tick", std::to_string(game_idle_tick_ms)});
    if (!p.window)
        return idle;
    measure_idle(x, p, opt, idle);
    stop(p.pid);
    return idle;
}

// The start-up of a program, which is then stopped.
double startup_only(screen& x, const std::string& program)
{
    const started p = start(x, program, {});
    if (p.pid)
        stop(p.pid);
    return p.startup_ms;
}

// One run of a program: start-up, then (when asked) idle, then the resizes,
// the click and the drag.
trial run_once(screen& x, const std::string& program, bool with_idle, const options& opt)
{
    trial t;
    coverage cover;
    const started p = start(x, program, {});
    if (!p.window)
        return t;
    const pid_t pid = p.pid;
    const Window window = p.window;
    rect area = p.area;
    t.startup_ms = p.startup_ms;
    if (with_idle)
        measure_idle(x, p, opt, t.idle);
    else
        x.drain(first_wait_ms);

    for (int s = 0; s < 2; ++s) {
        if (s == 1) {
            // The click and the drag at 1920 x 1080 come between the two resizes.
            const double scale = area.width / 800.0;
            const int tablet_x = area.x + static_cast<int>(40 * scale);
            const int tablet_y = area.y + static_cast<int>(40 + 50 * scale);
            x.pointer_to(tablet_x, tablet_y);
            x.drain(300);
            x.button(true);
            x.button(false);
            const repaints click = x.collect(area, 300, 3000, cover);
            t.click_pixels = static_cast<double>(click.pixels);
            t.click_share =
                static_cast<double>(click.pixels) / (static_cast<double>(area.width) * area.height);

            // Column 0 holds a single face-up card; drag it about and let go
            // over the bare table between the face-up spot and the aces.
            int px = area.x + static_cast<int>(40 * scale);
            int py = area.y + static_cast<int>(40 + 140 * scale);
            x.pointer_to(px, py);
            x.drain(300);
            x.button(true);
            x.drain(300);
            double step_pixels = 0;
            constexpr int steps = 8;
            for (int i = 0; i < steps; ++i) {
                px += 9;
                py += 6;
                x.pointer_to(px, py);
                step_pixels += static_cast<double>(x.collect(area, 60, 500, cover).pixels);
            }
            x.pointer_to(area.x + static_cast<int>(185 * scale), area.y + static_cast<int>(40 + 40 * scale));
            x.drain(200);
            x.button(false);
            x.drain(300);
            t.drag_pixels = step_pixels / steps;
            t.drag_share = t.drag_pixels / (static_cast<double>(area.width) * area.height);
        }
        const double cpu = process_cpu_ms(pid);
        const double asked = now_ms();
        x.resize(window, sizes[s][0], sizes[s][1]);
        area = {area.x, area.y, sizes[s][0], sizes[s][1]};
        const repaints resized = x.collect(area, 400, 5000, cover);
        t.resize_ms[s] = resized.last < 0 ? -1 : resized.last - asked;
        t.resize_cpu_ms[s] = process_cpu_ms(pid) - cpu;
        x.drain(200);
    }
    stop(pid);
    return t;
}

double median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median of one figure over a program's trials or idle runs.
template <typename Run, typename Field>
double median_of(const std::vector<Run>& runs, Field field)
{
    std::vector<double> values;
    for (const Run& r : runs)
        values.push_back(field(r));
    return median(values);
}

void print_row(const char* what, double floor, double game, const char* unit, bool ratio)
{
    std::printf("%-44s %10.1f %10.1f %s", what, floor, game, unit);
    if (ratio && floor > 0)
        std::printf("   %.2f x the floor", game / floor);
    std::printf("\n");
}

// The idle figures of three programs: the empty window, the empty window
// with a timer at the game's idle interval, and the game; the game's ratio
// is taken to the ticking window, which wakes as often.
void print_idle(const options& opt, const std::vector<trial>& floor, const std::vector<idle_figures>& ticking,
                const std::vector<trial>& game)
{
    std::vector<idle_figures> quiet, played;
    for (std::size_t i = 0; i < ticking.size(); ++i) {
        quiet.push_back(floor[i].idle);
        played.push_back(game[i].idle);
    }
    std::printf("%-44s %10s %10s %10s   (medians of %zu runs; the floor also with a %d ms timer)\n", "",
                "floor", "ticking", "game", ticking.size(), game_idle_tick_ms);
    auto row = [&](const char* what, auto field, const char* unit, bool ratio) {
        char name[64];
        std::snprintf(name, sizeof name, "idle %.0f s: %s", opt.idle_seconds, what);
        const double g = median_of(played, field);
        const double t = median_of(ticking, field);
        std::printf("%-44s %10.1f %10.1f %10.1f %s", name, median_of(quiet, field), t, g, unit);
        if (ratio && t > 0)
            std::printf("   %.2f x the ticking floor", g / t);
        std::printf("\n");
    };
    row(
        "at rest after the first frame", [](const idle_figures& f) { return f.waited_ms; }, "ms", false);
    row(
        "repaints", [](const idle_figures& f) { return f.repaints; }, "", false);
    row(
        "pixels repainted", [](const idle_figures& f) { return f.pixels; }, "", false);
    row(
        "CPU of the program", [](const idle_figures& f) { return f.cpu_ms; }, "ms", true);
    if (opt.server)
        row(
            "CPU of the X server", [](const idle_figures& f) { return f.server_ms; }, "ms", false);
    const auto restless =
        std::count_if(played.begin(), played.end(), [](const idle_figures& f) { return !f.rested; });
    if (restless > 0)
        std::printf(
            "(the game was not at rest after %.0f s in %ld of %zu runs: measured from then all the same)\n",
            rest_cap_ms / 1000, static_cast<long>(restless), played.size());
}

options parse(int argc, char** argv)
{
    options opt;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--floor")
            opt.floor = value;
        else if (name == "--game")
            opt.game = value;
        else if (name == "--menu-window")
            opt.menu_window = value;
        else if (name == "--trials")
            opt.trials = std::max(1, std::atoi(value));
        else if (name == "--idle")
            opt.idle_seconds = std::atof(value);
        else if (name == "--idle-trials")
            opt.idle_trials = std::max(1, std::atoi(value));
        else if (name == "--server-pid")
            opt.server = static_cast<pid_t>(std::atoi(value));
    }
    if (opt.floor.empty() || opt.game.empty()) {
        std::fprintf(stderr,
                     "usage: %s --floor PROGRAM --game PROGRAM [--menu-window PROGRAM] [--trials N]"
                     " [--idle SECONDS] [--idle-trials N] [--server-pid PID]\n",
                     argv[0]);
        std::exit(2);
    }
    return opt;
}

} // namespace

int main(int argc, char** argv)
{
    const options opt = parse(argc, argv);
    screen x;
    std::vector<trial> floor, game;
    std::vector<idle_figures> ticking;
    std::vector<double> menu_startup_ms;
    // Alternating, so that a burst of load on the machine hits all alike.
    for (int i = 0; i < opt.trials; ++i) {
        const bool idle = i < opt.idle_trials && opt.idle_seconds > 0;
        if (!opt.menu_window.empty())
            menu_startup_ms.push_back(startup_only(x, opt.menu_window));
        floor.push_back(run_once(x, opt.floor, idle, opt));
        if (idle)
            ticking.push_back(run_ticking_floor(x, opt));
        game.push_back(run_once(x, opt.game, idle, opt));
        std::fprintf(stderr, "trial %d: start-up %.0f / %.0f ms, resize %.0f / %.0f ms, %.0f / %.0f ms",
                     i + 1, floor.back().startup_ms, game.back().startup_ms, floor.back().resize_ms[0],
                     game.back().resize_ms[0], floor.back().resize_ms[1], game.back().resize_ms[1]);
        if (idle)
            std::fprintf(stderr,
                         ", idle CPU %.1f / %.1f / %.1f ms after waiting %.0f / %.0f / %.0f ms for rest%s",
                         floor.back().idle.cpu_ms, ticking.back().cpu_ms, game.back().idle.cpu_ms,
                         floor.back().idle.waited_ms, ticking.back().waited_ms, game.back().idle.waited_ms,
                         game.back().idle.rested ? "" : " (the game did not come to rest)");
        std::fprintf(stderr, "\n");
    }

    std::printf("%-44s %10s %10s   (medians of %d runs)\n", "", "floor", "game", opt.trials);
    const double floor_startup = median_of(floor, [](const trial& t) { return t.startup_ms; });
    const double game_startup = median_of(game, [](const trial& t) { return t.startup_ms; });
    print_row("start-up to the first painted frame", floor_startup, game_startup, "ms", true);
    if (!menu_startup_ms.empty()) {
        const double menus = median(menu_startup_ms);
        std::printf("%-44s %10.1f %10.1f ms   %.2f x the menu window (itself %.2f x the floor)\n",
                    "start-up: a window of menus and score line", menus, game_startup, game_startup / menus,
                    menus / floor_startup);
    }
    if (opt.idle_seconds > 0)
        print_idle(opt, floor, ticking, game);
    const char* resize_names[2] = {"resize 800 x 600 to 1920 x 1080: last frame",
                                   "resize 1920 x 1080 to 3840 x 2160: last frame"};
    const char* cpu_names[2] = {"resize to 1920 x 1080: CPU of the program",
                                "resize to 3840 x 2160: CPU of the program"};
    for (int s = 0; s < 2; ++s) {
        print_row(resize_names[s], median_of(floor, [s](const trial& t) { return t.resize_ms[s]; }),
                  median_of(game, [s](const trial& t) { return t.resize_ms[s]; }), "ms", true);
        print_row(cpu_names[s], median_of(floor, [s](const trial& t) { return t.resize_cpu_ms[s]; }),
                  median_of(game, [s](const trial& t) { return t.resize_cpu_ms[s]; }), "ms", true);
    }
    std::printf("%-44s %10s %10.3f Mpix, %.1f %% of the window\n",
                "tablet click at 1920 x 1080: area repainted", "",
                median_of(game, [](const trial& t) { return t.click_pixels; }) / 1e6,
                100 * median_of(game, [](const trial& t) { return t.click_share; }));
    std::printf("%-44s %10s %10.3f Mpix, %.1f %% of the window\n", "drag step at 1920 x 1080: area repainted",
                "", median_of(game, [](const trial& t) { return t.drag_pixels; }) / 1e6,
                100 * median_of(game, [](const trial& t) { return t.drag_share; }));
    return 0;
}
