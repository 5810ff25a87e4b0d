// Deal numbers: as the player types them for Select Deal, and as New Game
// draws them. Every number is one of 1 to 2147483647.

#include "engine/deal_number.h"
#include "engine/random.h"

#include <gtest/gtest.h>

#include <string>

namespace velanor {
namespace {

TEST(DealNumbers, OnlyAWholeNumberFromOneTo2147483647IsReadAndNeverInPart)
{
    const struct {
        std::string typed;
        std::int32_t read; // 0: refused
    } cases[] = {
        {"1", 1},
        {"12345", 12345},
        {"2147483647", 2147483647},
        {"007", 7}, // leading zeros spell the same number
        {"2147483648", 0},
        {"99999999999", 0},
        {"99999999999999999999999999", 0}, // past 64 bits
        {"0", 0},
        {"3.5", 0},
        {"3,5", 0},
        {"0x10", 0},
        {"1e3", 0},
        {"12ab34", 0},
        {"", 0},
        {" ", 0},
        {" 12", 0},
        {"12 ", 0},
        {"1 2", 0},
        {"+12", 0},
        {"-12", 0},
        {"-0", 0},
        {std::string("12\0", 3), 0},
        {"\xd9\xa1\xd9\xa2", 0},         // Arabic-Indic 1 2
        {"\xef\xbc\x91\xef\xbc\x92", 0}, // full-width 1 2
    };
    for (const auto& c : cases) {
        const std::optional<std::int32_t> read = read_deal_number(c.typed);
        if (c.read == 0)
            EXPECT_FALSE(read.has_value()) << "\"" << c.typed << "\" read as " << read.value_or(0);
        else
            EXPECT_EQ(read, c.read) << "\"" << c.typed << "\"";
    }
    EXPECT_NE(deal_number_range.find("1 to 2147483647"), std::string_view::npos);
}

// A fixed seed makes the value drawn the seed itself: 0 and every multiple
// of 2147483647 would give deal 0, which does not exist.
TEST(DealNumbers, AValueDrawnThatIsAMultipleOf2147483647GivesTheLastDeal)
{
    const struct {
        std::uint32_t value;
        std::int32_t deal;
    } cases[] = {
        {0, 2147483647},          {1, 1},           {2147483646, 2147483646},
        {2147483647, 2147483647}, {2147483648u, 1}, {4294967294u, 2147483647},
        {4294967295u, 1},
    };
    for (const auto& c : cases) {
        random_source random;
        random.fix_seed(c.value);
        EXPECT_EQ(random.draw_deal_number(), c.deal) << c.value;
    }
}

} // namespace
} // namespace velanor
