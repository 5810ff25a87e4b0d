#pragma once
// The positions the search has already entered, by their 64-bit keys, in a
// table of fixed size: once it is 3/4 full the search stops undecided, so the
// memory a search uses is bounded by the size chosen here.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace velanor::solver {

// Gives mapped pages back to the system.
struct unmap_pages {
    std::size_t length = 0;
    void operator()(void* pages) const;
};

class transposition_table {
public:
    // Room for `capacity` positions: 8 bytes a slot, 4/3 of a slot each,
    // rounded up to a power of two. Pages are taken as the search writes them
    // (past the table's first 2 MiB, 2 MiB at a time).
    explicit transposition_table(std::size_t capacity);
    static std::size_t slots_for(std::size_t capacity);

    enum class outcome { added, seen, full };
    outcome add(std::uint64_t key);

    // Forgets every position, in constant time (the slots carry the number
    // of the search that wrote them). A search that will keep no more than
    // `expected` positions uses only as many slots as that needs, which keeps
    // a short search in the processor's caches.
    void clear(std::size_t expected = ~std::size_t{0});

    std::size_t size() const { return count_; }
    std::size_t bytes() const { return size_ * sizeof(std::uint64_t); }

private:
    void allocate();

    std::size_t size_ = 0;
    std::unique_ptr<void, unmap_pages> pages_;
    std::uint64_t* slots_ = nullptr; // in pages_, on a huge page's start when the table is larger
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
    std::size_t limit_ = 0;
    std::uint64_t generation_ = 1; // the low 8 bits of a slot; 0 never written
};

} // namespace velanor::solver
