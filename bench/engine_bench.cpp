// The engine at play: random legal drops and tablet turns, and undoing them,
// on a window that draws nothing. Global operator new is counted, to show
// that play allocates nothing.

#include "engine/game.h"
#include "support/memory_store.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

namespace {

std::atomic<long> allocations{0};

} // namespace

// GCC takes the malloc inside a replaced operator new for a mismatch with
// the free in the matching delete; both are ours, so they do match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace velanor;

class quiet_window : public toolkit {
public:
    bool timers[4] = {false, true, false, false};
    int intervals[4] = {0, 500, 1500, 30};
    bool enabled = true;

    void show_score(std::string_view) override { }
    void set_undo_visible(bool) override { }
    bool timer_enabled(timer_id t) const override { return timers[static_cast<int>(t)]; }
    void set_timer_enabled(timer_id t, bool on) override { timers[static_cast<int>(t)] = on; }
    int timer_interval(timer_id t) const override { return intervals[static_cast<int>(t)]; }
    void set_timer_interval(timer_id t, int ms) override { intervals[static_cast<int>(t)] = ms; }
    bool message_box(std::string_view, std::string_view, message_buttons) override { return true; }
    void show_error_window(std::string_view) override { std::abort(); }
    bool main_window_enabled() const override { return enabled; }
    void set_main_window_enabled(bool on) override { enabled = on; }
    int window_width_twips() const override { return 800 * 15; }
    int twips_per_pixel_x() const override { return 15; }
    void show_win_dialog() override { enabled = true; } // the dialogs close at once
};

struct table {
    quiet_window window;
    // Animations and hints on, as a player starts.
    testing::memory_store store{{{"anamate", "True"}, {"show message", "True"}}};
    game g{window, store};
    std::mt19937 rng{12345};

    table()
    {
        g.random.fix_seed(7);
        g.scale_x = g.scale_y = 1;
        g.new_game();
        g.stretch_cards();
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Choices 0..9 are the columns, 10..13 the ace piles, 14 the given pile.
    static int pile_of_choice(int choice, int fourteenth)
    {
        if (choice < column_count)
            return choice;
        return choice < 14 ? ace_pile_code(choice - column_count) : fourteenth;
    }
    bool holds_a_card(int pile)
    {
        if (pile == pile_tablet)
            return g.tablet_current() >= 0;
        if (is_column(pile))
            return g.top_index(pile) >= 0;
        return g.ace(ace_pile_index(pile))[a_top_rank] != empty_slot;
    }

    // One action as the player's mouse makes it; true when a move was made.
    bool act()
    {
        if (window.timers[3] && pick(2) == 0) {
            g.flight_tick();
            return false;
        }
        const int choice = pick(16);
        if (choice == 15) {
            g.next_tablet_card();
            return true;
        }
        const int source = pile_of_choice(choice, pile_tablet);
        if (!holds_a_card(source))
            return false;
        g.source_pile = static_cast<i16>(source);
        // Every pile in turn from a random start, as a player looking for a move.
        const int start = pick(15);
        for (int i = 0; i < 15; ++i) {
            const int t = (start + i) % 15;
            const int target = pile_of_choice(t, source);
            // The automatic move is tried from the columns only.
            if (t == 14 && is_ace_pile(source))
                continue;
            if (g.column_to_column(static_cast<i16>(target)))
                return true;
        }
        return false;
    }
};

// Moves made per second of random play; a stuck or long game is restarted.
void random_play(benchmark::State& state)
{
    table t;
    long moves = 0;
    long actions = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        moves += t.act();
        if (++actions % 400 == 0)
            t.g.restart_game();
    }
    const long allocated = allocations.load() - before;
    state.counters["moves"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(random_play);

// Undos per second: a game is played to 250 records, then undone to its deal.
void undo_everything(benchmark::State& state)
{
    table t;
    long undos = 0;
    long allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.g.restart_game();
        while (t.g.undo_count() < 250)
            t.act();
        const long before = allocations.load();
        state.ResumeTiming();
        while (t.g.undo_count() > 0) {
            t.g.do_undo();
            ++undos;
        }
        allocated += allocations.load() - before;
    }
    state.counters["undos"] = benchmark::Counter(static_cast<double>(undos), benchmark::Counter::kIsRate);
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(undo_everything);

} // namespace

BENCHMARK_MAIN();
