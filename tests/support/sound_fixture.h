// Small wave images and a resource source holding all eighteen of them, for
// tests of loading and of the playing rules.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/sound_table.h"
#include "tests/support/memory_asset_source.h"

namespace zem {

// A RIFF WAVE image, PCM 8000 Hz 8-bit mono, of `samples` bytes of `level`.
inline std::vector<std::uint8_t> makeWave(std::uint32_t samples, std::uint8_t level = 128) {
    std::vector<std::uint8_t> w;
    auto id = [&](const char* s) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(s[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(std::uint8_t(v));
        w.push_back(std::uint8_t(v >> 8));
    };
    id("RIFF");
    u32(4 + 24 + 8 + samples + (samples & 1));
    id("WAVE");
    id("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    id("data");
    u32(samples);
    w.insert(w.end(), samples, level);
    if (samples & 1) w.push_back(128);
    return w;
}

// Every sample present and well formed, each of a different length.
inline MemoryAssetSource allSounds() {
    MemoryAssetSource source;
    for (int n = 1; n <= kSoundCount; ++n) source.add(soundResourceName(n), makeWave(80 + 8 * std::uint32_t(n)));
    return source;
}

}  // namespace zem
