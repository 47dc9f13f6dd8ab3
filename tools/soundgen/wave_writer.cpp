// Writing the RIFF chunks of a sample.
#include "tools/soundgen/wave_writer.h"

#include <cstring>

#include "tools/soundgen/synth.h"

namespace zem::soundgen {

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

// Byte by byte: GCC 12 at -O2 misreads a 4-byte insert into an empty vector
// as an overflow.
void putId(std::vector<std::uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

}  // namespace

std::vector<std::uint8_t> waveImage(const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint8_t> out;
    const std::uint32_t dataSize = std::uint32_t(samples.size());
    const std::uint32_t pad = dataSize & 1;
    putId(out, "RIFF");
    put32(out, 4 + (8 + 16) + (8 + dataSize + pad) + (8 + 36));
    putId(out, "WAVE");

    putId(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate);  // bytes per second
    put16(out, 1);            // block align
    put16(out, 8);            // bits per sample

    putId(out, "data");
    put32(out, dataSize);
    out.insert(out.end(), samples.begin(), samples.end());
    if (pad) out.push_back(128);

    // Sampler chunk: no loops, unity note middle C, the sample period in ns.
    putId(out, "smpl");
    put32(out, 36);
    put32(out, 0);                         // manufacturer
    put32(out, 0);                         // product
    put32(out, 1000000000u / kSampleRate); // sample period
    put32(out, 60);                        // MIDI unity note
    put32(out, 0);                         // pitch fraction
    put32(out, 0);                         // SMPTE format
    put32(out, 0);                         // SMPTE offset
    put32(out, 0);                         // sample loops
    put32(out, 0);                         // sampler data
    return out;
}

}  // namespace zem::soundgen
