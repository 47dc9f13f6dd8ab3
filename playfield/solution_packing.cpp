// Run-length packing and unpacking of solution steps.
#include "playfield/solution_packing.h"

#include <algorithm>

namespace zem {

PackResult packSolution(std::span<const std::uint8_t> steps, std::span<std::uint8_t, kPackedSolutionSize> packed) {
    const int count = static_cast<int>(std::min<std::size_t>(steps.size(), kMaxSolutionSteps));
    if (count <= 0) return {};
    // 1-based positions as in the classic recorder: i the next step, o the next byte.
    auto entry = [&](int i) { return steps[static_cast<std::size_t>(i - 1)]; };
    auto put = [&](int o, std::uint8_t b) { packed[static_cast<std::size_t>(o - 1)] = b; };
    int i = 1;
    int o = 1;
    while (i < count && o < kPackedSolutionSize - 1) {
        const std::uint8_t c = entry(i);
        int k = i + 1;
        while (k < count && k - i < 255 && entry(k) == c) ++k;
        const int run = k - i;  // the last entry never joins a run
        if (run >= 3) {
            put(o, static_cast<std::uint8_t>(c + 128));
            put(o + 1, static_cast<std::uint8_t>(run));
            o += 2;
        } else if (run == 2) {
            put(o, c);
            put(o + 1, c);
            o += 2;
        } else {
            put(o, c);
            o += 1;
        }
        i = k;
    }
    put(o, entry(i));
    return PackResult{o, i};
}

UnpackResult unpackSolution(std::span<const std::uint8_t, kPackedSolutionSize> packed, std::int32_t storedLength,
                            std::span<std::uint8_t, kMaxSolutionSteps> steps) {
    UnpackResult result;
    if (storedLength <= 0) return result;
    int length = storedLength;
    if (length > kPackedSolutionSize) {
        length = kPackedSolutionSize;
        result.cut = true;
    }
    auto byteAt = [&](int i) { return packed[static_cast<std::size_t>(i - 1)]; };
    int written = 0;  // entries 1..written are filled
    auto write = [&](std::uint8_t code) {
        if (written < kMaxSolutionSteps) {
            steps[static_cast<std::size_t>(written)] = code;
            ++written;
        } else {
            result.cut = true;
        }
    };
    int i = 1;
    while (i < length) {
        const std::uint8_t b = byteAt(i);
        if (b >= 128) {
            const int n = byteAt(i + 1);  // i + 1 <= length: still a used byte
            for (int r = 0; r < n; ++r) write(static_cast<std::uint8_t>(b - 128));
            i += 2;
        } else {
            write(b);
            i += 1;
        }
    }
    if (i == length) {
        write(byteAt(i));
    } else {
        result.cut = true;  // a run took the last used byte as its count
    }
    result.stepCount = written;
    return result;
}

}  // namespace zem
