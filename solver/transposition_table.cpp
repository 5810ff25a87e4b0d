#include "solver/transposition_table.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace velanor::solver {

std::size_t transposition_table::slots_for(std::size_t capacity)
{
    std::size_t slots = 1024;
    while (slots * 3 / 4 < capacity && slots < (std::size_t{1} << 40))
        slots *= 2;
    return slots;
}

namespace {

constexpr std::size_t huge_page = std::size_t{2} << 20;

} // namespace

void unmap_pages::operator()(void* pages) const
{
    munmap(pages, length);
}

// Memory mapped afresh comes as untouched zero pages: a search takes only
// the memory it writes, not the table's whole size. A search's probes land
// anywhere in its part of the table, so past its first 2 MiB a table asks
// for huge pages, which spare the processor most of its walks through the
// page tables. The first 2 MiB, all that most searches use, stay on small
// pages: a short search takes only the few it writes. The system may refuse
// huge pages; the table works the same without them.
void transposition_table::allocate()
{
    const std::size_t bytes = size_ * sizeof(std::uint64_t);
    const bool huge = bytes > huge_page;
    const std::size_t length = huge ? bytes + huge_page : bytes; // room to start on a huge page
    pages_.reset();
    void* pages = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    pages_ = std::unique_ptr<void, unmap_pages>(pages, unmap_pages{length});
    auto start = reinterpret_cast<std::uintptr_t>(pages);
    if (huge) {
        start = (start + huge_page - 1) & ~(huge_page - 1);
#ifdef MADV_HUGEPAGE
        madvise(reinterpret_cast<void*>(start + huge_page), bytes - huge_page, MADV_HUGEPAGE);
#endif
    }
    slots_ = reinterpret_cast<std::uint64_t*>(start);
}

transposition_table::transposition_table(std::size_t capacity) : size_(slots_for(capacity))
{
    allocate();
    mask_ = size_ - 1;
    limit_ = size_ * 3 / 4;
}

void transposition_table::clear(std::size_t expected)
{
    count_ = 0;
    if (++generation_ == 256) {
        allocate();
        generation_ = 1;
    }
    const std::size_t slots = std::min(size_, slots_for(expected));
    mask_ = slots - 1;
    limit_ = slots * 3 / 4;
}

// A slot holds the key's upper 56 bits and the search's generation; a slot
// of an older generation is free. Linear probing from the key's low bits.
transposition_table::outcome transposition_table::add(std::uint64_t key)
{
    const std::uint64_t entry = (key & ~std::uint64_t{0xff}) | generation_;
    std::size_t i = static_cast<std::size_t>(key >> 8) & mask_;
    while (true) {
        std::uint64_t& slot = slots_[i];
        if ((slot & 0xff) != generation_) {
            if (count_ >= limit_)
                return outcome::full;
            slot = entry;
            ++count_;
            return outcome::added;
        }
        if (slot == entry)
            return outcome::seen;
        i = (i + 1) & mask_;
    }
}

} // namespace velanor::solver
