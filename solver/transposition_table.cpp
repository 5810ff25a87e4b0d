#include "solver/transposition_table.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace velanor::solver {

std::size_t transposition_table::slots_for(std::size_t capacity)
{
    std::size_t slots = 1024;
    while (slots * 3 / 4 < capacity && slots < (std::size_t{1} << 40))
        slots *= 2;
    return slots;
}

// Zeroed memory from calloc comes as untouched pages: a search takes only
// the memory it writes, not the table's whole size.
void transposition_table::allocate()
{
    slots_.reset(static_cast<std::uint64_t*>(std::calloc(size_, sizeof(std::uint64_t))));
    if (!slots_)
        throw std::bad_alloc();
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
