// Recording and replaying a room's solution: one step code for every step
// at which the player stands in a cell and may take a new command. Both
// start the room afresh with randomSeed 1, so the rules repeat exactly.
//
// Dialogs and menu items stay with the caller: startReplay returning false
// means "No Solution Available"; finishRecording is told the player's answer;
// endOfRoomSolved says which of the two endings applies.
#pragma once

#include <array>
#include <cstdint>

#include "playfield/solution_packing.h"

namespace zem {

struct World;
struct RoomRecord;

inline constexpr int kSolutionSteps = kMaxSolutionSteps;
inline constexpr int kSolutionBytes = kPackedSolutionSize;

// Returned by the replay when its stored steps have run out; no command.
inline constexpr std::int32_t kEndOfReplay = 'P';

struct SolutionRecorder {
    std::array<std::uint8_t, kSolutionSteps> stepBuffer{};   // entry n is stepBuffer[n - 1]
    std::array<std::uint8_t, kSolutionBytes> packedBuffer{};
    std::int32_t stepPosition = 1;  // next entry to record or replay, from 1
    std::int32_t stepCount = 0;     // entries a replay may use
    std::int32_t packedLength = 0;
    bool recording = false;
    bool replaying = false;  // never together with recording
};

bool isReplaying(const World& w);
bool isRecording(const World& w);

// Clears both flags, stepCount and packedLength.
void resetSolutionState(World& w);

// The command to act on at an at-rest step: the stored one while replaying
// (translated), recorded while recording, otherwise unchanged.
std::int32_t filterStep(World& w, std::int32_t command);

// Stores one code; beyond 10000 entries the room ends as solved instead.
void recordStep(World& w, std::uint8_t code);

// The next stored entry, or kEndOfReplay (and the replay stops) when none is left.
std::int32_t nextReplayStep(World& w);

// The stored byte as a command: digits, "#" and lower-case letters stand for
// the keys the older notation used.
std::int32_t replayCommandOf(std::uint8_t stored);

// Starts replaying the record's stored solution; false when it has none
// (a length of 0 or below). Sets randomSeed 1 and drops the restart point.
bool startReplay(World& w, const RoomRecord& record);

// Starts replaying the given step codes (at most 10000) in the same way;
// false when there are none.
bool startReplaySteps(World& w, const std::uint8_t* steps, std::int32_t count);

// Starts replaying the first count entries already in the step buffer: the
// common end of both of the above.
void replayStepBuffer(World& w, std::int32_t count);

void stopReplay(World& w);

// Starts a recording from step 1 with randomSeed 1; drops the restart point.
void startRecording(World& w);

// Steps recorded so far (what the question "save this solution?" shows).
std::int32_t recordedSteps(const World& w);

// Ends the recording. When keep is set and a step was recorded, the steps
// are packed into the record's solution fields and true is returned: the
// caller writes the record to the room file at roomNumber - 1.
bool finishRecording(World& w, bool keep, RoomRecord& record);

// What the room loop does when a room has just been solved.
enum class SolvedEnding {
    credit,          // neither recording nor replaying: credit the room
    recordingEnded,  // ask to save (finishRecording), clear the check mark; no credit
    replayEnded,     // the replay was stopped; no credit
};
SolvedEnding endOfRoomSolved(World& w);

}  // namespace zem
