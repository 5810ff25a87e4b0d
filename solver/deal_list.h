#pragma once
// The deals a run of velanor-solve takes: the numbers and ranges given, in
// their order, and of them only every Nth when the run is one shard of N.
// Ranges stay ranges: ten million deals take a few bytes until they are
// walked, one at a time.

#include <cstdint>
#include <vector>

namespace velanor::solver {

struct deal_range {
    std::int32_t first = 1;
    std::int32_t last = 1;
};

// Shard `index` of `count` (from 1): of the deals in the order given it
// takes the index-th, then every count-th after it.
struct shard {
    std::int32_t index = 1;
    std::int32_t count = 1;
};

class deal_list {
public:
    void add(deal_range r);
    void set_shard(shard s);

    // How many deals the shard takes.
    std::uint64_t size() const;
    bool empty() const { return size() == 0; }
    std::int32_t back() const;

    // Hands out the shard's deals in order, one a call.
    class walk {
    public:
        explicit walk(const deal_list& list);
        // The next deal, or false when there is none left.
        bool next(std::int32_t& deal);

    private:
        friend class deal_list;
        const deal_list* list_;
        std::size_t range_ = 0;
        std::uint64_t offset_ = 0; // into the range
        bool started_ = false;
        void skip(std::uint64_t deals);
        std::int32_t current() const;
    };

    friend bool operator==(const deal_list& list, const std::vector<std::int32_t>& deals);

private:
    std::vector<deal_range> ranges_;
    shard shard_;
    std::uint64_t all_ = 0; // in every range, before the shard
};

} // namespace velanor::solver
