#pragma once
// The cards a drag has lifted off the table: the dragged card and the cards
// lying on it follow the pointer, the pile they left shows what lies under
// them, and once let go each card glides into the place the game then gives
// it: back where it was after a refused or cancelled drag, into its new pile
// after a move. The sprites themselves never move: this is where to draw
// them. Plain arithmetic on the sprite model, tested without a window.

#include "display/sprite_model.h"
#include "table_events/glide.h"

#include <array>

namespace velanor {

// A card drawn at a place of its own, not the one its sprite has.
struct placed_card {
    int sprite = -1;
    glide_point at;
};

// What a drag lifts: the run, the dragged card first, and what the pile
// shows while they are away, in drawing order.
struct lifted_cards {
    static constexpr int max_run = 23;
    std::array<int, max_run> run{};
    int run_count = 0;
    std::array<placed_card, 2> beneath{};
    int beneath_count = 0;
};

class card_lift {
public:
    enum class phase { none, lifted, settling };

    // Lifts the cards from the places their sprites have now.
    void lift(const sprite_model& sprites, const lifted_cards& cards);
    // The pointer has carried the cards dx, dy from their places.
    void follow(float dx, float dy);
    // Let go at now_ms: each card glides from where it is drawn to where the
    // game has its sprite now, or is put there at once without `glide`. The
    // pile keeps showing what lay under the cards only while they return to it.
    void settle(const sprite_model& sprites, float now_ms, bool glide);
    // Moves the settling cards on to now_ms, towards their sprites' places
    // even if the game has moved them since; the lift ends once all have arrived.
    void advance(const sprite_model& sprites, float now_ms);
    // Hands one card over to another motion (a flight), which carries it on
    // from where it is drawn.
    void let_go_of(int sprite);
    void clear() { *this = card_lift{}; }

    phase state() const { return phase_; }
    bool active() const { return phase_ != phase::none; }
    // The table leaves this sprite to the lift: it is drawn lifted, or in the
    // place the lift gives what lies under the run.
    bool holds(int sprite) const;
    int dragged() const { return count_ > 0 ? cards_[0].sprite : -1; }

    int count() const { return count_; }
    placed_card card(int i) const { return {cards_[index(i)].sprite, cards_[index(i)].drawn}; }
    const lifted_cards& left_behind() const { return contents_; }
    int beneath_count() const { return contents_.beneath_count; }
    placed_card beneath(int i) const { return contents_.beneath[static_cast<std::size_t>(i)]; }
    // How strongly the shadow shows: 1 while lifted, fading as the cards settle.
    float shadow() const { return shadow_; }

private:
    struct moving_card {
        int sprite = -1;
        glide_point home; // the sprite's place when lifted
        glide_point drawn;
        settle_glide path;
    };
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }

    std::array<moving_card, lifted_cards::max_run> cards_{};
    int count_ = 0;
    lifted_cards contents_;
    phase phase_ = phase::none;
    float shadow_ = 0;
};

} // namespace velanor
