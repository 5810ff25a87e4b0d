/*
 * Keeps deals as ranges and works out the shard's size, last deal and sequence from range lengths,
 * without expanding them. Places count from 0 across the ranges in the order added. A walk holds
 * its place as a range number and an offset, and reads the list through a pointer, so the list
 * must outlive it.
 */
#include "solver/deal_list.h"

namespace velanor::solver {

namespace {

std::uint64_t length(deal_range r)
{
    return static_cast<std::uint64_t>(r.last - r.first) + 1;
}

} // namespace

void deal_list::add(deal_range r)
{
    ranges_.push_back(r);
    all_ += length(r);
}

void deal_list::set_shard(shard s)
{
    shard_ = s;
}

std::uint64_t deal_list::size() const
{
    const auto skipped = static_cast<std::uint64_t>(shard_.index - 1);
    if (all_ <= skipped)
        return 0;
    const auto every = static_cast<std::uint64_t>(shard_.count);
    // Rounds up, since a partial last step still yields a deal: shard 2 of 3 over deals 1 to 10
    // skips 1 and gets (9 + 2) / 3 = 3 deals, namely 2, 5 and 8.
    return (all_ - skipped + every - 1) / every;
}

std::int32_t deal_list::back() const
{
    const std::uint64_t n = size();
    if (n == 0)
        return 0;
    walk w(*this);
    // For that shard the place is 1 + 2 * 3 = 7, which holds deal 8.
    w.skip(static_cast<std::uint64_t>(shard_.index - 1) + (n - 1) * static_cast<std::uint64_t>(shard_.count));
    return w.current();
}

deal_list::walk::walk(const deal_list& list) : list_(&list) { }

// Moves on by `deals` places, across ranges.
void deal_list::walk::skip(std::uint64_t deals)
{
    while (range_ < list_->ranges_.size()) {
        const std::uint64_t left = length(list_->ranges_[range_]) - offset_;
        if (deals < left) {
            offset_ += deals;
            return;
        }
        deals -= left;
        ++range_;
        offset_ = 0;
    }
}

bool deal_list::walk::next(std::int32_t& deal)
{
    // The first call goes to the shard's first place, later ones step by the shard count.
    skip(started_ ? static_cast<std::uint64_t>(list_->shard_.count)
                  : static_cast<std::uint64_t>(list_->shard_.index - 1));
    started_ = true;
    if (range_ >= list_->ranges_.size())
        return false;
    deal = current();
    return true;
}

std::int32_t deal_list::walk::current() const
{
    return static_cast<std::int32_t>(list_->ranges_[range_].first + static_cast<std::int64_t>(offset_));
}

bool operator==(const deal_list& list, const std::vector<std::int32_t>& deals)
{
    // Equal sizes rule out deals left over after the loop.
    if (list.size() != deals.size())
        return false;
    deal_list::walk w(list);
    std::int32_t deal = 0;
    for (const std::int32_t d : deals)
        if (!w.next(deal) || deal != d)
            return false;
    return true;
}

} // namespace velanor::solver
