#pragma once
// Checked tables and 16-bit arithmetic.
//
// Every game table is indexed through `checked_array`, so an index outside a
// table is a trapped run-time failure (a `run_time_fault`) that the failing
// procedure reports, never undefined behaviour. Score arithmetic goes through
// `add16`, which traps a 16-bit overflow the same way.

#include "display/run_time_fault.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace velanor {

[[noreturn]] inline void raise_subscript_out_of_range(long index, std::size_t size)
{
    throw run_time_fault("Subscript out of range: " + std::to_string(index) + " not in 0.." +
                         std::to_string(static_cast<long>(size) - 1));
}

[[noreturn]] inline void raise_overflow()
{
    throw run_time_fault("Overflow");
}

template <typename T, std::size_t N>
class checked_array {
public:
    constexpr T& operator[](long index)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= N)
            raise_subscript_out_of_range(index, N);
        return items_[static_cast<std::size_t>(index)];
    }
    constexpr const T& operator[](long index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= N)
            raise_subscript_out_of_range(index, N);
        return items_[static_cast<std::size_t>(index)];
    }
    static constexpr std::size_t size() { return N; }
    // Moves items first..last by `shift` places as one block, as a loop of
    // single copies running the right way would; every index is checked
    // before anything moves. Nothing moves when last < first.
    constexpr void move_block(long first, long last, long shift)
    {
        if (last < first)
            return;
        for (const long index : {first, last, first + shift, last + shift})
            if (index < 0 || static_cast<std::size_t>(index) >= N)
                raise_subscript_out_of_range(index, N);
        const auto begin = items_.begin() + first;
        const auto end = items_.begin() + last + 1;
        if (shift > 0)
            std::copy_backward(begin, end, end + shift);
        else
            std::copy(begin, end, begin + shift);
    }
    constexpr void fill(const T& value) { items_.fill(value); }
    friend constexpr bool operator==(const checked_array&, const checked_array&) = default;

private:
    std::array<T, N> items_{};
};

// Sums and differences of 16-bit game values, trapped on overflow.
inline std::int16_t add16(long a, long b)
{
    const long sum = a + b;
    if (sum < INT16_MIN || sum > INT16_MAX)
        raise_overflow();
    return static_cast<std::int16_t>(sum);
}

// A wider value stored into a 16-bit table field, trapped when it does not fit.
inline std::int16_t to16(long value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        raise_overflow();
    return static_cast<std::int16_t>(value);
}

} // namespace velanor
