#pragma once
// One game of patience: its tables, its global values and every procedure
// that changes them. The procedures keep the names the game has always used
// (from_tablet_to_column, undo_from_column_to_ace …); each is defined in the
// source file of its concern:
//
//   deal.cpp        build_deck, shuffle_deck, deal_layout, new_game, restart_game
//   undo_stack.cpp  add_undo
//   failure.cpp     report_error
//   dispatch.cpp    column_to_column and the automatic move to the aces
//   columns.cpp     building on columns
//   ace_rules.cpp   to_ace and its hints
//   tablet.cpp      turning the tablet, taking its current card
//   to_aces.cpp     tablet_to_ace, layout_to_ace
//   ace_pile.cpp    put_on_ace, take_from_ace
//   scoring.cpp     ace_score, end_game and the place it earned
//   high_scores.cpp the best scores and the statistics of finished games
//   undo.cpp        do_undo and the six reversals
//   redo.cpp        do_redo: an undone move made again
//   animation.cpp   the spin, the reveal, the flight and the timers' ticks
//   table_drawing.cpp  display_column, redisplay_column, change_back
//   ace_drawing.cpp    redisplay_aces
//   stretch.cpp        stretch_cards

#include "display/column_fan.h"
#include "display/geometry.h"
#include "display/sprite_model.h"
#include "engine/high_scores.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "engine/toolkit.h"

#include <cstdint>
#include <string_view>

namespace velanor {

class game {
public:
    game(toolkit& window, settings_store& store);

    // --- the tables and the global values -------------------------------
    game_tables tables;
    sprite_model sprites;
    random_source random;

    i16 score = 0;
    i16 source_pile = 0;                 // pile the dragged card came from
    i16 new_high_score_place = 0;        // 1..5 earned by the last ended game, or no_high_score_place
    best_scores_seen best_scores_at_end; // the table that place was found in
    bool exiting = false;                // the main window is closing
    bool resume_requested = false;       // "Resume Next" chosen, not yet acted on
    bool auto_ace_move = false;          // the current drop asks for the automatic move
    float scale_x = 0;
    float scale_y = 0;
    // Counts the deals, so that a move can tell that its game ended under it.
    std::uint32_t deal_number = 0;
    // Counts the changes of the table (a move, an undo, a deal, a restart),
    // so that what was read off it can tell it is stale.
    std::uint32_t table_changes = 0;
    // The number of the deal on the table, 1..last_deal_number: it seeds the
    // shuffle, so the same number always deals the same game.
    std::int32_t current_deal = 0;

    toolkit& window;
    settings_store& store;

    // --- table state and dealing -----------------------------------------
    void build_deck();
    void shuffle_deck();
    void deal_layout();
    void new_game();                  // a deal number drawn at random
    void new_game(std::int32_t deal); // the deal with this number
    void restart_game();
    void add_undo(i16 from, i16 to, i16 extra);

    // --- move dispatch ---------------------------------------------------
    bool column_to_column(i16 target);
    bool from_tablet_to(i16 target);
    bool from_ace_to(i16 target);
    bool from_column_to(i16 target);

    // --- building on columns and on the aces -----------------------------
    bool from_tablet_to_column(i16 target);
    bool from_ace_to_column(i16 target);
    bool from_column_to_column(i16 target);
    bool to_ace(i16 target, ace_pile_state pile, offered_card card, bool animate);

    // --- the tablet --------------------------------------------------------
    void next_tablet_card();
    void take_from_tablet();

    // --- playing cards to the aces, the ace pile record --------------------
    void tablet_to_ace(i16 target, bool animate);
    void layout_to_ace(i16 target, bool animate);
    void put_on_ace(i16 pile, i16 rank, i16 suit, i16 sprite);
    void take_from_ace(i16 pile);

    // --- scoring and the end of a game -------------------------------------
    void ace_score(i16 pile, bool animate);
    void end_game();
    void deal_after_high_score();
    // The ended game's place among the best scores: whether it earned one,
    // and the place handed to the best scores, which leaves none behind.
    bool has_high_score_place() const;
    int take_high_score_place();
    // Every ace pile complete and the score in first place.
    bool ended_in_a_win() const;
    // One more game won in the statistics.
    void count_win();
    // Enters the ended game's score at the place it earned, or at the one it
    // earns now if another copy of the game entered a score meanwhile; that
    // place is then the one the best scores highlight.
    void enter_high_score_as(std::string_view name, std::string_view date);

    // --- undo --------------------------------------------------------------
    void do_undo();
    void undo_next_tablet_card();
    void undo_from_tablet_to_column();
    void undo_from_tablet_to_ace();
    void undo_from_ace_to_column();
    void undo_from_column_to_ace();
    void undo_from_column_to_column();

    // --- redo ----------------------------------------------------------------
    // Makes the newest undone move again through the move procedures, so the
    // points and the undo records come out as they were before the undo.
    // Any other move, a new deal or a restart forgets the undone moves.
    void do_redo();
    bool can_redo() const { return redo_count_ > 0; }

    // --- error reporting -----------------------------------------------------
    void report_error(std::string_view procedure);

    // --- drawing the table ---------------------------------------------------
    void display_column(i16 sprite, table_point at);
    void redisplay_column(i16 column);
    // Where the column's cards stand as redisplay_column draws them; with
    // `landing` face-up cards more, where cards about to land would go.
    column_fan fan_of(i16 column, int landing = 0) const;
    void change_back(i16 back);
    void redisplay_aces(i16 pile, i16 mode);
    void stretch_cards();

    // --- the animations and the timers' ticks --------------------------------
    void spin_tick();   // Timer1
    void reveal_tick(); // Timer2
    void flight_tick(); // Timer3
    // The double-click reveal of the card under a back sprite.
    bool card_revealed() const;
    void start_reveal(i16 back);
    void repeat_reveal(i16 back);

    // --- small readable accessors of the tables ------------------------------
    i16& top_index(int column) { return tables.layout[column][top_row][0]; }
    i16& tablet_last() { return tables.tablet[tablet_control][t_last]; }
    i16& tablet_current() { return tables.tablet[tablet_control][t_current]; }
    i16& tablet_current_sprite() { return tables.tablet[tablet_control][t_current_sprite]; }
    i16& undo_count() { return tables.undo_list[undo_count_row][0]; }
    ace_record& ace(int pile) { return tables.aces[pile]; }
    i16 top_index(int column) const { return tables.layout[column][top_row][0]; }
    i16 tablet_last() const { return tables.tablet[tablet_control][t_last]; }
    i16 tablet_current() const { return tables.tablet[tablet_control][t_current]; }
    i16 tablet_current_sprite() const { return tables.tablet[tablet_control][t_current_sprite]; }
    i16 undo_count() const { return tables.undo_list[undo_count_row][0]; }
    const ace_record& ace(int pile) const { return tables.aces[pile]; }
    ace_pile_state ace_pile_top(int pile) const
    {
        const ace_record& record = ace(pile);
        return {record[a_top_rank], record[a_second_rank], record[a_suit]};
    }

    // Sets the score and shows it in LblScore.
    void set_score(long value);
    void add_score(long points) { set_score(static_cast<long>(score) + points); }

private:
    void reset_for_new_deal();
    // Counts the change and tells the window.
    void table_changed();
    offered_card tablet_card() const;
    offered_card column_top_card(i16 column) const;
    bool automatic_move(offered_card card);
    bool offer_to_ace_pile(i16 target, offered_card card);

    // The animations' state changes (animation.cpp).
    void reset_animation_state();
    void stop_animations();
    void start_spin();
    void end_spin();
    picture face_under(i16 back) const;
    void end_reveal();
    void start_flight(i16 flying, i16 covered, i16 pile, i16 steps);
    void set_flight_wins(bool wins);
    i16 landing_mode() const;
    void finish_flight_now();

    // The tablet: its face-up spot and the looks of the tablet sprite.
    void show_on_face_up_spot(i16 sprite);
    void show_tablet_back();
    void show_tablet_without_picture();

    // Building on columns: the two ways a run leaves its column.
    void run_move(i16 source, i16 target, i16 first_row, bool& result);
    void merge_columns(i16 source, i16 target, i16 king_row, bool& result);

    // Playing to the aces.
    bool flight_wanted(bool animate) const;
    int empty_ace_piles() const;

    // Undo.
    void reopen_tablet_row();
    void restore_tablet_look();
    void empty_ace_pile(i16 pile);
    void consume_face_up_marker(i16 column, i16 row);
    void remove_newest_record();

    // Redo: the records that undo took off, the newest last.
    void remember_undone(const row3& record);
    void forget_undone();
    void replay(const row3& record);
    checked_array<row3, 299> redo_list_{};
    i16 redo_count_ = 0;
    bool replaying_ = false;
};

// The rule of building down in alternating colours: card x may lie on card y
// when it is one rank lower and the suits differ by an odd amount.
inline bool fits_on(i16 x_rank, i16 x_suit, i16 y_rank, i16 y_suit)
{
    return y_rank - x_rank == 1 && ((x_suit - y_suit) % 2 != 0);
}

// The Ace of Spades is named by its resting spin frame once another card has
// covered it on a pile; a card leaving a pile takes its own face sprite again.
inline i16 face_sprite_of(i16 pile_sprite)
{
    return pile_sprite == last_spin_frame ? i16{ace_of_spades_sprite} : pile_sprite;
}

} // namespace velanor
