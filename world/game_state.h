// The one record of game-wide values that the loops, the rules and the
// command dispatcher share. Menu handlers only change fields here.
#pragma once

#include <array>
#include <cstdint>

#include "playfield/object_table.h"

namespace zem {

// Codes of the room-ending commands; the loops compare against these numbers.
enum RoomOutcome : std::int32_t {
    kOutcomeNone = 0,
    kOutcomeNewGame = 1,
    kOutcomeOpenRoomFile = 2,
    kOutcomeBeginAt = 3,
    kOutcomeNextRoom = 4,
    kOutcomeLoadGame = 5,
    kOutcomeSaveGame = 6,
    kOutcomeAbort = 7,
    kOutcomeQuit = 9,
};

inline constexpr int kMaxRooms = 200;
inline constexpr std::int32_t kRoomPenalty = 50;

// What the rules of a room read and write besides the objects, the grid and
// RulesState: the room's points, the carried items and the two flags that
// end the room. The restart point, the rewind and the solver carry it whole.
struct RoomPlay {
    std::int32_t roomScore = 0;
    std::int32_t carriedCount = 0;
    std::array<std::int32_t, kMaxCarried> carried{};
    bool roomAborted = false;
    bool solved = false;
    std::array<std::uint8_t, 2> unused{};  // no implicit padding: the solver keeps it as words
    friend bool operator==(const RoomPlay&, const RoomPlay&) = default;
};
static_assert(sizeof(RoomPlay) == 52, "RoomPlay has no implicit padding");

// The room loop's input state: the rewind replays steps from it.
struct InputState {
    std::int32_t heldKey = 0;
    std::int32_t previousKey = 0;
    std::int32_t stepCommand = 0;
    std::int64_t lastActionTime = 0;  // set to the clock at program start
    friend bool operator==(const InputState&, const InputState&) = default;
};

// What only the loops and the menu's handlers keep: the speed and the flags
// that steer and end the waits and the loops.
struct LoopFlags {
    std::int32_t stepDelay = 50;
    bool mouseControl = false;
    bool demoMode = false;
    bool testPlay = false;  // the editor's Test: Escape ends it, nothing is credited
    // A game is under way whose top-score check has not run yet: what an end
    // by a signal enters into the table.
    bool topScoreCheckDue = false;
    bool stopWaiting = true;
    bool stopRoom = false;
    bool quitRequested = false;
    std::int32_t rewindRequests = 0;  // one-second rewinds chosen from the menu, not yet made
    bool hintRequested = false;       // Control > Hint chosen, not yet looked for
    bool pauseRequested = false;      // the game showed a box or window over the room: pause
};

// The game's progress (score, rooms) with the three parts above; the
// fields keep their names, so game.roomScore is the room play's.
struct GameState : RoomPlay, InputState, LoopFlags {
    std::int32_t score = 0;
    std::int32_t bonus = 0;
    std::int32_t roomNumber = 1;  // the room to play next; commands move it
    // The room whose record is in memory (0: none) and the room of the attempt
    // being played (0: none). Crediting marks attemptRoom; the editor and the
    // solution store write the record of roomInMemory.
    std::int32_t roomInMemory = 0;
    std::int32_t attemptRoom = 0;
    std::int32_t outcome = kOutcomeNone;
    std::array<std::uint8_t, kMaxRooms> completedRooms{};

    RoomPlay& roomPlay() { return *this; }
    const RoomPlay& roomPlay() const { return *this; }
    InputState& input() { return *this; }
    const InputState& input() const { return *this; }
};

}  // namespace zem
