// Loading and releasing the samples, and the exit for a failed release.
#include "sound/sound_table.h"

#include <cstdio>
#include <cstdlib>

#include "sound/wave_file.h"
#include "base/fatal_error.h"

namespace zem {

namespace {

// The empty name at index 0 lets a sound number index the table directly: 2 gives "ZWART", 18
// gives "FFSSHHH".
constexpr std::array<std::string_view, kSoundCount + 1> kBaseNames = {
    "",       "LAM",     "ZWART",  "SPIN", "SLAK",   "NEWLIFE", "SHHH",  "STEP1",  "STEP2", "NEWROOM",
    "BALLON", "ROTS",    "HOPMAN", "PLOK", "KLENK",  "RINKEL",  "CRUSH", "KABOEM", "FFSSHHH",
};

void defaultBox(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

ResourceErrorBox currentBox = defaultBox;

// A locked pointer that no longer lies in its own buffer means the table was
// damaged; releasing such an entry is refused like a failed release.
bool release(SoundEntry& entry) {
    // Must be worked out before the fields are cleared below; a null handle ends the test early,
    // so it is never dereferenced.
    const bool intact = entry.handle && entry.data == entry.handle->data() && entry.size == entry.handle->size();
    entry.data = nullptr;  // unlock
    entry.size = 0;
    entry.handle.reset();
    return intact;
}

}  // namespace

std::string_view soundBaseName(int n) {
    if (n < 1 || n > kSoundCount) return {};
    return kBaseNames[std::size_t(n)];
}

std::string soundResourceName(int n) {
    std::string name(soundBaseName(n));
    // A number out of range keeps its empty name instead of becoming a bare "8".
    if (!name.empty()) name += '8';
    return name;
}

void loadSounds(SoundTable& table, const AssetSource& resources) {
    // Empties the whole table first, so entries not yet reached by the loading loop count as
    // unloaded in freeSounds.
    for (int n = 1; n <= kSoundCount; ++n) {
        table[n].baseName = soundBaseName(n);
        table[n].handle.reset();
        table[n].data = nullptr;
        table[n].size = 0;
    }
    for (int n = 1; n <= kSoundCount; ++n) {
        const std::string name = soundResourceName(n);
        if (!resources.find(name)) fatalError("findresource sound fails: " + name);
        auto bytes = std::make_unique<std::vector<std::uint8_t>>();
        WaveImage image;
        // The parsed image serves only as a check; the entry keeps the whole wave, headers
        // included.
        if (!resources.load(name, *bytes) || !parseWave(bytes->data(), bytes->size(), image))
            fatalError("loadresource sound fails: " + name);
        SoundEntry& entry = table[n];
        entry.handle = std::move(bytes);
        // Moving the pointer leaves the vector where it was. Resizing it later would break the
        // match that release() tests.
        entry.data = entry.handle->data();  // lock
        entry.size = entry.handle->size();
    }
}

void freeSounds(SoundTable& table) {
    for (int n = 1; n <= kSoundCount; ++n) {
        // Without this skip, release() would report an empty entry as damaged; with it, a second
        // call does nothing.
        if (!table[n].handle) continue;
        if (!release(table[n])) fatalResourceError("FreeResource sound fails");
    }
}

ResourceErrorBox setResourceErrorBox(ResourceErrorBox box) {
    ResourceErrorBox previous = currentBox;
    // Null puts the default box back.
    currentBox = box ? box : defaultBox;
    return previous;
}

void fatalResourceError(std::string_view text) {
    currentBox(std::string(text));
    // Runs no destructors or atexit handlers; a box that throws never gets here.
    std::_Exit(2);
}

}  // namespace zem
