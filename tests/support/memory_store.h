#pragma once
// A settings store held in memory, so that the game's rules run in tests and
// benchmarks without Qt and never touch the player's own store.

#include "engine/settings.h"

#include <map>
#include <string>
#include <string_view>

namespace velanor::testing {

class memory_store : public settings_store {
public:
    std::map<std::string, std::string, std::less<>> values;

    memory_store() = default;
    explicit memory_store(std::map<std::string, std::string, std::less<>> initial)
        : values(std::move(initial))
    {
    }

    std::string get_setting(std::string_view key, std::string_view fallback) const override
    {
        const auto found = values.find(key);
        return found == values.end() ? std::string(fallback) : found->second;
    }
    void save_setting(std::string_view key, std::string_view text) override
    {
        values.insert_or_assign(std::string(key), std::string(text));
    }
};

} // namespace velanor::testing
