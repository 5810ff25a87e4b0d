// Setting up a game: building, shuffling and dealing the pack, a new game
// and the restart of the same deal.

#include "engine/game.h"

#include <string>

namespace velanor {

game::game(toolkit& window_, settings_store& store_) : window(window_), store(store_) { }

void game::set_score(long value)
{
    score = to16(value);
    window.show_score(std::to_string(score));
}

// Per suit: the Ace, the first 2 to King, then the second 2 to King.
void game::build_deck()
{
    for (int s = 0; s < 4; ++s) {
        for (int slot = 0; slot < face_sprites_per_suit; ++slot) {
            row3& card = tables.deck[face_sprites_per_suit * s + slot];
            card[f_rank] = static_cast<i16>(rank_of_slot(slot));
            card[f_suit] = static_cast<i16>(s);
            card[f_sprite] = static_cast<i16>(face_sprite_at(s, slot));
        }
    }
}

// Three passes of pick-and-close: each pass picks the cards at random one by
// one, closing the gap behind each pick, so deck position m ends up holding
// the m-th card picked.
void game::shuffle_deck()
{
    random.seed_for_deal(current_deal);
    checked_array<row3, 100> work;
    for (int pass = 0; pass < 3; ++pass) {
        for (int n = 99; n >= 0; --n) {
            // In double the product is exact, so k never reaches n + 1.
            const int k = static_cast<int>(static_cast<double>(n + 1) * static_cast<double>(random.next()));
            work[n] = tables.deck[k];
            for (int j = k; j < n; ++j)
                tables.deck[j] = tables.deck[j + 1];
        }
        for (int i = 0; i < 100; ++i)
            tables.deck[99 - i] = work[i];
    }
}

// Column c gets c face-down cards under one face-up card; the other 45 cards
// form the tablet. The deal is copied so that it can be played again.
void game::deal_layout()
{
    int next = 0;
    auto lay = [&](int column, int row, i16 face_down) {
        const row3& card = tables.deck[next++];
        row4& place = tables.layout[column][row];
        place[lf_rank] = card[f_rank];
        place[lf_suit] = card[f_suit];
        place[lf_face_down] = face_down;
        place[lf_sprite] = card[f_sprite];
    };
    for (int c = 0; c < column_count; ++c) {
        for (int r = 0; r < c; ++r)
            lay(c, r, 1);
        lay(c, c, 0);
        top_index(c) = static_cast<i16>(c);
    }
    for (int t = 0; t < 45; ++t)
        tables.tablet[t] = tables.deck[next++];
    tablet_last() = 44;
    tables.tablet_start = tables.tablet;
    tables.layout_start = tables.layout;
}

// Steps shared by a new game and a restart: every reset value, the Undo
// command hidden, the sprites back to their starting looks.
void game::reset_for_new_deal()
{
    set_score(0);
    source_pile = pile_none;
    tablet_current() = -1;
    for (int p = 0; p < 4; ++p) {
        ace(p)[a_top_rank] = empty_slot;
        ace(p)[a_suit] = empty_slot;
        ace(p)[a_second_rank] = empty_slot;
        ace(p)[a_third_sprite] = empty_slot;
    }
    reset_animation_state();
    new_high_score_place = no_high_score_place;
    best_scores_at_end = {};
    exiting = false;
    tablet_current_sprite() = placeholder_sprite;
    undo_count() = 0;
    resume_requested = false;
    ++deal_number;

    window.set_undo_visible(false);
    forget_undone();
    sprites.image(last_spin_frame).visible = false;
    // The tablet and the four ace drop targets.
    for (int i = tablet_sprite; i <= ace_drop_target(3); ++i)
        sprites.image(i).visible = true;
    sprites.image(tablet_sprite).pic = sprites.image(back_sprite(2, 1)).pic;
    for (int i = first_face_sprite; i <= last_face_sprite; ++i) {
        sprites.image(i).auto_drag = true;
        sprites.image(i).visible = false;
    }
}

void game::new_game()
{
    new_game(window.deal_to_play(random.draw_deal_number()));
}

void game::new_game(std::int32_t deal)
{
    current_deal = deal;
    reset_for_new_deal();
    build_deck();
    shuffle_deck();
    deal_layout();
    for (i16 c = 0; c < column_count; ++c)
        redisplay_column(c);
    change_back(read_card_back(store));
    table_changed();
}

void game::table_changed()
{
    ++table_changes;
    window.table_changed();
}

// The same deal from its start: nothing is shuffled and the backs stay.
void game::restart_game()
{
    stop_animations();
    reset_for_new_deal();
    tables.tablet = tables.tablet_start;
    tables.layout = tables.layout_start;
    for (i16 c = 0; c < column_count; ++c)
        redisplay_column(c);
    table_changed();
}

} // namespace velanor
