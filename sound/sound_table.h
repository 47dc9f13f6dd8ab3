// The eighteen sound samples, loaded once at program start from the game's
// resources and kept in memory until the main window goes away.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_source.h"
#include "playfield/sound_numbers.h"

namespace zem {

// Base name of sound n (1..18), "" for any other number.
std::string_view soundBaseName(int n);
// Resource name of sound n: the base name followed by "8" ("ZWART8").
std::string soundResourceName(int n);

struct SoundEntry {
    std::string_view baseName;
    std::unique_ptr<std::vector<std::uint8_t>> handle;  // the loaded resource, null until loaded
    const std::uint8_t* data = nullptr;                 // the whole wave image while locked
    std::size_t size = 0;
};

// Entries 1..18; entry 0 is never used so numbers index it directly.
struct SoundTable {
    std::array<SoundEntry, kSoundCount + 1> entries;
    SoundEntry& operator[](int n) { return entries[std::size_t(n)]; }
    const SoundEntry& operator[](int n) const { return entries[std::size_t(n)]; }
};

// Fills the table from the resources; a missing sample stops the program with
// "findresource sound fails: NAME", one that cannot be read (or is no wave
// image) with "loadresource sound fails: NAME", both through fatalError.
void loadSounds(SoundTable& table, const AssetSource& resources);

// Releases every loaded sample. A release that fails ends the program through
// fatalResourceError("FreeResource sound fails").
void freeSounds(SoundTable& table);

// Shows the text in the same box as fatalError and ends the program at once
// with exit code 2, freeing nothing. The box is installable like the fatal
// error handler: the game shows its "noodstop" box, the default writes to
// standard error, tests may throw from it.
using ResourceErrorBox = void (*)(const std::string& text);
ResourceErrorBox setResourceErrorBox(ResourceErrorBox box);
[[noreturn]] void fatalResourceError(std::string_view text);

}  // namespace zem
