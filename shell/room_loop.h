// The room play loop: one room attempt from its drawing to its credit or
// penalty, the waits, the input phase of a step and mouse steering.
#pragma once

#include <cstdint>

#include "shell/dispatch.h"
#include "shell/game_services.h"
#include "shell/hint_search.h"
#include "shell/platform.h"
#include "world/world.h"

namespace zem {

// The game key the keyboard state shows: the last key of the game-key table
// found held down, or 0. skipQuit leaves the Q key out.
std::int32_t gameKeyHeld(const Platform& platform, bool skipQuit = false);

// Credits a solved attempt (unless it was recorded or replayed) and applies
// the penalty of an aborted one. roomNumber moves on only when no command has
// moved it during the attempt.
void creditAttempt(GameState& game, bool recordedOrReplayed);

class RoomLoop final : public StepInput {
public:
    RoomLoop(World& world, Platform& platform, GameServices& services, Dispatcher& dispatcher);

    // Plays the current room once.
    void playRoom();
    // The editor's Test: the room in memory played as it stands, until it is
    // solved, lost or Escape is pressed; no credit, no penalty, no rewind.
    void playTestRoom();

    // Waits for the player to start or resume.
    void waitForStart();
    // Busy-waits, removing and discarding every message, until the clock has
    // moved more than ms past the start.
    void pauseDraining(std::int64_t ms);
    void moveCursorToPlayer();

    // Told the clock (in microseconds) at the end of every step wait, for
    // timing measurements; must not allocate or block.
    void setStepObserver(void (*observer)(void* context, std::int64_t us), void* context) {
        stepObserver_ = observer;
        stepObserverContext_ = context;
    }

    // Control > Hint looks through this search; without one (the editor's
    // Test) there are no hints.
    void setHintSearch(HintSearch* search) { hintSearch_ = search; }

    // Steps one second of rewinding takes at this step delay.
    static int stepsPerSecond(std::int32_t stepDelay);

    // StepInput
    void waitForStep() override;
    void readInput() override;
    std::int64_t nowMs() const override;
    std::int32_t mouseDirection() override;
    void commandKey(std::int32_t key) override;

private:
    bool playerDying() const;
    std::int32_t mouseDirectionNow();
    // The items usable only while the room waits for its first key, or only
    // while its own play runs (RoomPhase).
    void enablePhaseItems(RoomPhase phase, bool on);
    void readKeys();  // readInput from the pump to the pause
    // Backspace held or Rewind chosen after a step: runs the room back, then
    // lets play go on from there (at the price of an abort).
    void rewindRoom();

    // Control > Hint: a pause after the step that asked, the search while
    // the window stays alive, then the hint shown (at the price of an abort)
    // or what the search found instead; the marks go when the player moves.
    void pauseForHint();
    void giveHint();
    // The search's answer, or false when a key, a click or a command ended the wait.
    bool lookForHint(bool deep, HintAnswer& answer);
    void clearHintIfMoved();
    void clearHint();
    void endHints();

    struct PlayerSpot {
        int column, row, subX, subY, direction, carried;
        friend bool operator==(const PlayerSpot&, const PlayerSpot&) = default;
    };
    PlayerSpot playerSpot() const;

    World& world_;
    Platform& platform_;
    GameServices& services_;
    Dispatcher& dispatcher_;
    std::int64_t stepStartUs_ = 0;  // when the previous step's wait ended
    bool stepping_ = false;         // the step loop runs (not a wait)
    bool rewindOn_ = false;         // this attempt keeps a rewind history
    RewindEntry entry_;             // the input of the step running
    HintSearch* hintSearch_ = nullptr;
    bool hintsOn_ = false;          // this attempt may ask for hints
    bool hintShown_ = false;        // marks are on the window
    bool hintSettling_ = false;     // the player still ends the cell step it was in
    PlayerSpot hintSpot_{};         // where the player stood when they were drawn
    std::int64_t inputClockMs_ = 0; // the clock of this step's input phase
    void (*stepObserver_)(void*, std::int64_t) = nullptr;
    void* stepObserverContext_ = nullptr;
};

}  // namespace zem
