#pragma once
// The finaliser of splitmix64: every input bit reaches every output bit.
// Used wherever nearby values (clock ticks, pile contents) must give
// unrelated numbers: the deal number drawn from the clock, the solver's
// position keys and its shuffled move orders.

#include <cstdint>

namespace velanor {

constexpr std::uint64_t mix64(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace velanor
