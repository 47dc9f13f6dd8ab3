// Run-length packing of solutions and the guards of unpacking.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "playfield/solution_packing.h"

namespace zem {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs step codes through packSolution and unpackSolution, using two helpers that turn the
// fixed-size field into byte vectors that can be compared. In the packed form a run is the code
// plus 128 followed by a count, and other codes stand for themselves. The tests go from exact
// round trips to recordings too long for the field, then to stored bytes and lengths that packing
// would not produce. The helper here returns just the used part of the field.
Bytes pack(const Bytes& steps) {
    std::array<std::uint8_t, kPackedSolutionSize> packed{};
    const PackResult r = packSolution(steps, packed);
    return Bytes(packed.begin(), packed.begin() + r.packedLength);
}

// storedLength is separate from the size of packedBytes, so a test can claim a length that doesn't
// fit the data. packedBytes must fit the field, as the copy has no bound of its own; the rest
// stays zero. The step buffer has the full size the span demands and is then shortened to the
// steps produced.
Bytes unpack(const Bytes& packedBytes, int storedLength, bool* cut = nullptr) {
    std::array<std::uint8_t, kPackedSolutionSize> packed{};
    std::copy(packedBytes.begin(), packedBytes.end(), packed.begin());
    std::vector<std::uint8_t> steps(kMaxSolutionSteps);
    const UnpackResult r =
        unpackSolution(packed, storedLength, std::span<std::uint8_t, kMaxSolutionSteps>(steps.data(), steps.size()));
    if (cut) *cut = r.cut;
    steps.resize(static_cast<std::size_t>(r.stepCount));
    return steps;
}

Bytes repeat(std::size_t n, std::uint8_t code) { return Bytes(n, code); }

Bytes join(Bytes a, const Bytes& b) {
    a.reserve(a.size() + b.size());  // spares GCC 12 a false bounds warning at -O2
    for (std::uint8_t x : b) a.push_back(x);
    return a;
}

TEST(SolutionPacking, ExamplesPackAndUnpackBack) {
    struct Case {
        const char* what;
        Bytes steps;
        Bytes packed;
    };
    // A count is one byte, so 300 equal codes split into 255 and 45. The last entry is kept out of
    // a run: ten zeros become a run of nine and a single 0.
    const Case cases[] = {
        {"four H, two none, L", {72, 72, 72, 72, 0, 0, 76}, {200, 4, 0, 0, 76}},
        {"a run reaching the last entry", repeat(10, 0), {128, 9, 0}},
        {"two equal codes are no run", {76, 76, 32}, {76, 76, 32}},
        {"one step", {74}, {74}},
        {"300 equal codes", join(repeat(300, 75), {72}), {128 + 75, 255, 128 + 75, 45, 72}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(pack(k.steps), k.packed) << k.what;
        EXPECT_EQ(unpack(k.packed, static_cast<int>(k.packed.size())), k.steps) << k.what;
    }
}

TEST(SolutionPacking, ATooLongRecordingIsCutToTheField) {
    // Alternating codes never form runs: one byte per step.
    Bytes steps;
    for (int i = 0; i < 3000; ++i) steps.push_back(i % 2 ? 72 : 76);
    std::array<std::uint8_t, kPackedSolutionSize> packed{};
    const PackResult r = packSolution(steps, packed);
    EXPECT_EQ(r.packedLength, 1019);
    EXPECT_EQ(r.stepsPacked, 1019);
    // The whole field is passed, but the packed length limits what is read, so the first 1019
    // steps must come back.
    EXPECT_EQ(unpack(Bytes(packed.begin(), packed.end()), r.packedLength), Bytes(steps.begin(), steps.begin() + 1019));
    // Never more than 10000 steps are looked at.
    const PackResult big = packSolution(repeat(20000, 0), packed);
    EXPECT_EQ(big.stepsPacked, kMaxSolutionSteps);
    EXPECT_EQ(unpack(Bytes(packed.begin(), packed.end()), big.packedLength).size(), 10000u);
}

// Each case pairs stored bytes with a claimed length and expects a step count and whether anything
// was cut. With {72, 200, 4} the run's count is the last byte: 1 + 4 steps come out, yet the
// result is reported as cut. Length 1020 is the largest accepted whole; 1021 gives the same steps
// but counts as cut.
TEST(SolutionPacking, StoredFormsThatUnpackingGuardsAgainst) {
    struct Case {
        const char* what;
        Bytes packed;
        int storedLength;
        std::size_t steps;
        bool cut;
    };
    Bytes runs;  // 60 runs of 255: 15300 entries, more than the buffer
    for (int i = 0; i < 60; ++i) runs.insert(runs.end(), {128, 255});
    // A single code after the runs keeps the last run out of the second-to-last place, so the cut
    // in this case comes from the step limit alone.
    runs.push_back(0);
    const Case cases[] = {
        {"no solution", {1, 2, 3}, 0, 0, false},
        {"negative length is no solution", {1, 2, 3}, -1, 0, false},
        {"length 1 gives one step", {76, 2, 3}, 1, 1, false},
        {"a run in the second-to-last place", {72, 200, 4}, 3, 5, true},
        {"runs past 10000 entries", runs, static_cast<int>(runs.size()), 10000, true},
        {"length past the field", repeat(1020, 76), 32767, 1020, true},
        {"length 1021", repeat(1020, 76), 1021, 1020, true},
        {"length 1020", repeat(1020, 76), 1020, 1020, false},
        {"a run of zero", {128, 0, 76}, 3, 1, false},
    };
    for (const Case& k : cases) {
        bool cut = false;
        const Bytes steps = unpack(k.packed, k.storedLength, &cut);
        EXPECT_EQ(steps.size(), k.steps) << k.what;
        EXPECT_EQ(cut, k.cut) << k.what;
    }
}

}  // namespace
}  // namespace zem
