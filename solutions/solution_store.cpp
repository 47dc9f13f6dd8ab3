// Where the recorder meets the room record: a stored solution is unpacked
// to replay it, a finished recording is packed into the record.
#include <algorithm>
#include <span>

#include "playfield/room_record.h"
#include "playfield/solution_packing.h"
#include "world/solution_recorder.h"
#include "world/world.h"

namespace zem {

bool startReplay(World& w, const RoomRecord& record) {
    SolutionRecorder& s = w.recorder;
    const std::int32_t length = record.solutionLength();
    // A negative length is as good as none: there is nothing to replay.
    if (length <= 0) return false;
    std::copy_n(record.solutionData().begin(), kSolutionBytes, s.packedBuffer.begin());
    s.packedLength = std::min<std::int32_t>(length, kSolutionBytes);
    const UnpackResult unpacked = unpackSolution(s.packedBuffer, length, s.stepBuffer);
    replayStepBuffer(w, unpacked.stepCount);
    return true;
}

bool finishRecording(World& w, bool keep, RoomRecord& record) {
    SolutionRecorder& s = w.recorder;
    s.stepCount = s.stepPosition - 1;
    bool stored = false;
    if (keep && s.stepCount > 0) {
        const auto steps = std::span<const std::uint8_t>(s.stepBuffer).first(static_cast<std::size_t>(s.stepCount));
        const PackResult packed = packSolution(steps, s.packedBuffer);
        s.packedLength = packed.packedLength;
        // The buffer may still hold the end of a longer solution replayed
        // before; the record keeps nothing after its own.
        std::fill(s.packedBuffer.begin() + std::clamp<std::int32_t>(s.packedLength, 0, kSolutionBytes),
                  s.packedBuffer.end(), std::uint8_t{0});
        record.setSolutionLength(static_cast<std::int16_t>(s.packedLength));
        std::copy_n(s.packedBuffer.begin(), kSolutionBytes, record.solutionData().begin());
        stored = true;
    }
    s.stepCount = 0;
    s.stepPosition = 1;
    s.recording = false;
    return stored;
}

}  // namespace zem
