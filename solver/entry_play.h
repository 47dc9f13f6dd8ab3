// Plays a room one entry at a time, the way a replay takes them: an entry is
// carried out at a step whose input phase finds the Zembrilote in a cell, and
// the steps run on until the next such step. The solver and the probe search
// over entries with it; each step is the game's own runRoomStep.
#pragma once

#include <cstdint>
#include <memory>

#include "world/step_input.h"

namespace zem {

struct World;
struct RoomData;

// How a run of steps ended.
enum class EntryEnd {
    atRest,  // the next step's input phase would take an entry
    solved,
    lost,    // the dying countdown ended
    stuck,   // kMaxStepsPerEntry steps without an input phase at rest
};

// A replay that takes no entry for this many steps never takes another one
// within play's own limits; the search treats it as a dead end.
inline constexpr int kMaxStepsPerEntry = 200;

// The entries the search tries, as the recorder stores them.
inline constexpr std::uint8_t kSearchEntries[] = {72, 74, 75, 76, 32, 0};  // H J K L T N
inline constexpr int kSearchEntryCount = 6;

class EntryPlayer {
public:
    EntryPlayer();
    ~EntryPlayer();
    EntryPlayer(const EntryPlayer&) = delete;
    EntryPlayer& operator=(const EntryPlayer&) = delete;

    // The world played on: between entries it stands just before the input
    // phase of a step at rest.
    World& world() { return *w_; }
    const World& world() const { return *w_; }

    // Sets the room up as play does (the seed given, no wait) and runs to the
    // first step at rest. steps counts the steps run.
    EntryEnd start(const RoomData& data, int& steps, std::uint32_t seed = 1);

    // Takes over a room in play as the game loop leaves it between two steps
    // (any window it drew to is left alone) and runs to the next step at rest.
    EntryEnd startFrom(const World& start, int& steps);

    // The same state as other's world, which must have been started too.
    void copyFrom(const EntryPlayer& other);

    // Carries out one entry (a stored step code) and runs to the next step at rest.
    EntryEnd play(std::uint8_t code, int& steps);

    // Whether an entry other than "no command" can change anything here:
    // not while the Zembrilote is dying.
    bool playerCanAct() const;

private:
    EntryEnd runToRest(int& steps);

    class Input final : public StepInput {
    public:
        explicit Input(World& w) : w_(w) {}
        void waitForStep() override {}
        // As the headless player: no keys held. At rest, the step stops
        // before its input phase so that the caller chooses the entry.
        void readInput() override;
        std::int64_t nowMs() const override { return 0; }
        std::int32_t mouseDirection() override { return 0; }
        void commandKey(std::int32_t) override {}

    private:
        World& w_;
    };

    std::unique_ptr<World> w_;
    Input input_;
};

}  // namespace zem
