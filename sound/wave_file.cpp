// Walking the chunk list of a RIFF WAVE image.
#include "sound/wave_file.h"

#include <cstring>

#include "base/little_endian.h"

namespace zem {

namespace {

// Reads four bytes at p without a bounds check, so the caller must first know they are there.
bool isId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

}  // namespace

bool parseWave(const std::uint8_t* bytes, std::size_t size, WaveImage& image) {
    // Clears results of an earlier parse; a later false return can still leave some fields filled,
    // so use image only after true.
    image = WaveImage{};
    if (bytes == nullptr || size < 12 || !isId(bytes, "RIFF") || !isId(bytes + 8, "WAVE")) return false;
    // The RIFF size may claim less than the buffer holds; never read past either.
    std::size_t end = std::size_t(readLe32(bytes + 4)) + 8;
    if (end > size) end = size;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t pos = 12;
    while (pos + 8 <= end) {
        const std::uint8_t* chunk = bytes + pos;
        const std::size_t length = readLe32(chunk + 4);
        // The loop condition keeps this subtraction from going below zero, and comparing this way
        // avoids a sum that could wrap on a huge length.
        if (length > end - pos - 8) return false;
        const std::uint8_t* body = chunk + 8;
        if (isId(chunk, "fmt ")) {
            if (length < 16) return false;
            image.formatTag = readLe16(body);
            image.channels = readLe16(body + 2);
            image.sampleRate = readLe32(body + 4);
            image.byteRate = readLe32(body + 8);
            image.blockAlign = readLe16(body + 12);
            image.bitsPerSample = readLe16(body + 14);
            haveFormat = true;
        } else if (isId(chunk, "data")) {
            // Points into the caller's buffer, which must outlive image; a repeated chunk replaces
            // the earlier one.
            image.data = body;
            image.dataSize = length;
            haveData = true;
        } else if (isId(chunk, "smpl")) {
            image.smpl = body;
            image.smplSize = length;
        }
        // A length of 5 advances 14: header 8, body 5, pad 1.
        pos += 8 + length + (length & 1);  // chunks are word aligned
    }
    return haveFormat && haveData;
}

std::int64_t waveDurationUs(const WaveImage& image) {
    if (image.byteRate == 0) return 0;
    // Widened before multiplying: 22050 bytes at 11025 per second give 2000000, but the product
    // exceeds 32 bits.
    return std::int64_t(image.dataSize) * 1000000 / image.byteRate;
}

}  // namespace zem
