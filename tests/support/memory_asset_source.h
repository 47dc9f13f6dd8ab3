// Resources held in memory for tests, with a way to make one unreadable.
// Names match regardless of case, like the game's resources.
#pragma once

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "assets/asset_source.h"

namespace zem {

class MemoryAssetSource : public AssetSource {
public:
    void add(const std::string& name, std::vector<std::uint8_t> bytes) { items_[key(name)] = std::move(bytes); }
    void remove(const std::string& name) { items_.erase(key(name)); }
    // Found, but reading it fails.
    void breakReading(const std::string& name) { unreadable_.insert(key(name)); }

    bool find(std::string_view name) const override { return items_.count(key(name)) != 0; }
    bool load(std::string_view name, std::vector<std::uint8_t>& bytes) const override {
        const auto it = items_.find(key(name));
        if (it == items_.end() || unreadable_.count(key(name))) return false;
        bytes = it->second;
        return true;
    }

private:
    static std::string key(std::string_view name) {
        std::string k(name);
        for (char& c : k) c = char(std::toupper(static_cast<unsigned char>(c)));
        return k;
    }
    std::map<std::string, std::vector<std::uint8_t>> items_;
    std::set<std::string> unreadable_;
};

}  // namespace zem
