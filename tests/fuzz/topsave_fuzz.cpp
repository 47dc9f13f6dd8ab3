// Any bytes as "TOPSAVE.SAV": decoding never reads out of bounds, and a file
// that decodes re-encodes to a stable record (what is kept is what is saved).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "scores/top_score_file.h"

// A 32-bit check value keeps random bytes out of the decoder's interior, so
// an input longer than the record whose last byte is odd gets its check value
// fixed up first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::uint8_t copy[4096];
    if (size > sizeof copy) return 0;
    std::memcpy(copy, data, size);
    if (size > zem::kTopScoreFileBytes && (data[size - 1] & 1) != 0) {
        const std::uint32_t check = zem::topScoreCheckValue(std::span<const std::uint8_t>(copy, zem::kTopScoreFileBytes));
        for (int b = 0; b < 4; ++b) copy[zem::topsave::kCheck + b] = static_cast<std::uint8_t>(check >> (8 * b));
    }
    zem::TopScoreFile file;
    const auto result = zem::decodeTopScoreFile(std::span<const std::uint8_t>(copy, size), file);
    if (result != zem::TopScoreDecode::Valid) return 0;
    const zem::TopScoreRecord first = zem::encodeTopScoreFile(file);
    zem::TopScoreFile again;
    if (zem::decodeTopScoreFile(first, again) != zem::TopScoreDecode::Valid) std::abort();
    const zem::TopScoreRecord second = zem::encodeTopScoreFile(again);
    if (std::memcmp(first.data(), second.data(), first.size()) != 0) std::abort();
    return 0;
}
