/*
 * Keeps the places at which one drag's cards are drawn, apart from their sprites' own. lift()
 * records the homes, follow() offsets the cards from them, settle() starts a glide per card and
 * advance() runs the glides until the lift clears itself. The phase gates the calls: follow() and
 * settle() need lifted cards, advance() needs settling ones.
 */
#include "table_events/card_lift.h"

#include <algorithm>

namespace velanor {

namespace {

glide_point place_of(const sprite& s)
{
    return {s.left, s.top};
}

} // namespace

void card_lift::lift(const sprite_model& sprites, const lifted_cards& cards)
{
    clear();
    contents_ = cards;
    count_ = std::clamp(cards.run_count, 0, lifted_cards::max_run);
    for (int i = 0; i < count_; ++i) {
        moving_card& c = cards_[index(i)];
        c.sprite = cards.run[index(i)];
        c.home = c.drawn = place_of(sprites.image(c.sprite));
    }
    phase_ = count_ > 0 ? phase::lifted : phase::none;
    shadow_ = 1;
}

void card_lift::follow(float dx, float dy)
{
    if (phase_ != phase::lifted)
        return;
    for (int i = 0; i < count_; ++i) {
        moving_card& c = cards_[index(i)];
        // Counted from home, not from the last drawn place, so calls do not add up: dx 10 and then
        // dx 15 leave the card 15 right of home.
        c.drawn = {c.home.x + dx, c.home.y + dy};
    }
}

void card_lift::settle(const sprite_model& sprites, float now_ms, bool glide)
{
    if (phase_ != phase::lifted)
        return;
    // A move gives the dragged card a new place; the pile it left is then
    // drawn as the game has it.
    if (count_ > 0 && place_of(sprites.image(cards_[0].sprite)) != cards_[0].home)
        contents_.beneath_count = 0;
    for (int i = 0; i < count_; ++i) {
        moving_card& c = cards_[index(i)];
        const glide_point to = place_of(sprites.image(c.sprite));
        c.path = settle_glide::between(c.drawn, to, now_ms);
        // A path without duration is finished as it starts and at() gives its end, so the
        // advance() below ends the lift within this call.
        if (!glide)
            c.path.duration_ms = 0;
    }
    phase_ = phase::settling;
    advance(sprites, now_ms);
}

void card_lift::advance(const sprite_model& sprites, float now_ms)
{
    if (phase_ != phase::settling)
        return;
    bool arrived = true;
    shadow_ = 0;
    for (int i = 0; i < count_; ++i) {
        moving_card& c = cards_[index(i)];
        c.path.to = place_of(sprites.image(c.sprite));
        c.drawn = c.path.at(now_ms);
        // The card with the largest share of its way left sets the shadow for the whole run.
        shadow_ = std::max(shadow_, c.path.remaining(now_ms));
        arrived = arrived && c.path.finished(now_ms);
    }
    if (arrived)
        clear();
}

void card_lift::let_go_of(int sprite)
{
    const auto end = cards_.begin() + count_;
    const auto it =
        std::find_if(cards_.begin(), end, [&](const moving_card& c) { return c.sprite == sprite; });
    if (it == end)
        return;
    // Once the dragged card is taken on, the move was made: the pile it
    // left is drawn as the game has it.
    if (it == cards_.begin())
        contents_.beneath_count = 0;
    std::move(it + 1, end, it);
    --count_;
    if (count_ == 0)
        clear();
}

bool card_lift::holds(int sprite) const
{
    // Needed because lift() copies the beneath cards even when the run is empty, and those must
    // not be claimed.
    if (phase_ == phase::none)
        return false;
    for (int i = 0; i < count_; ++i)
        if (cards_[index(i)].sprite == sprite)
            return true;
    for (int i = 0; i < contents_.beneath_count; ++i)
        if (contents_.beneath[index(i)].sprite == sprite)
            return true;
    return false;
}

} // namespace velanor
