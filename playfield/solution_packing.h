// Run-length packing of recorded solution steps, as stored in the 1020-byte
// solution field of a room record.
//
// Shared by the room tool (building records from room sources) and the
// solution recorder, which should call these rather than pack on its own:
// the guards below are what make a damaged record safe to replay.
//
// Packed form: a byte below 128 is one step code; a byte of 128 or more is a
// run, its value minus 128 the code and the next byte the repeat count. The
// last packed byte is always a single code, so a run never ends the form.
#pragma once

#include <cstdint>
#include <span>

namespace zem {

inline constexpr int kMaxSolutionSteps = 10000;
inline constexpr int kPackedSolutionSize = 1020;

// Step codes as the recorder stores them.
enum StepCode : std::uint8_t {
    kStepNone = 0,
    kStepThrow = 32,
    kStepLeft = 72,   // H
    kStepDown = 74,   // J
    kStepUp = 75,     // K
    kStepRight = 76,  // L
    kStepQuit = 81,   // Q
    kStepSpeedF1 = 112,  // p .. t: F1 .. F5
    kStepSpeedF5 = 116,
};

struct PackResult {
    std::int32_t packedLength = 0;  // bytes written to the packed buffer
    std::int32_t stepsPacked = 0;   // leading steps that fit; the rest were dropped
};

// Packs steps (at most 10000 are looked at) into at most 1020 bytes. When the
// packed form fills up, the steps that did not fit are dropped, exactly as a
// recording that is too long is cut. No steps pack to nothing.
PackResult packSolution(std::span<const std::uint8_t> steps, std::span<std::uint8_t, kPackedSolutionSize> packed);

struct UnpackResult {
    std::int32_t stepCount = 0;  // entries written to the step buffer
    bool cut = false;            // the packed form was damaged or too long and was cut
};

// Unpacks the first `storedLength` bytes of the packed field. A stored length
// of 0 or below means no solution; one above 1020 is used only up to 1020.
// Never reads past the used bytes (a run in the second-to-last place would
// make the final single byte fall past them: unpacking stops there) and never
// writes past the 10000-entry buffer (cut there).
UnpackResult unpackSolution(std::span<const std::uint8_t, kPackedSolutionSize> packed, std::int32_t storedLength,
                            std::span<std::uint8_t, kMaxSolutionSteps> steps);

}  // namespace zem
