// Tiny rooms for rule tests: a few rows of room grid characters set up as a
// World (rows from row 1, columns from column 1, the rest empty), a host that
// records every request in order, and a scripted input for the step loop.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "rules/room_step.h"
#include "world/room_host.h"
#include "world/world.h"

namespace zem {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace zem

namespace zem::test {

struct HostEvent {
    std::string what;  // "play", "soft", "step", "status", "restore", "stone"
    int n = 0;         // the sound, the score, or the code
    int a = 0;         // spades; or column / left
    int b = 0;         // row / top
    friend bool operator==(const HostEvent&, const HostEvent&) = default;
};

class RecordingHost : public RoomHost {
public:
    std::vector<HostEvent> events;
    int presentAreas = 0;

    void playSound(int n) override { events.push_back({"play", n}); }
    void playSoundSoft(int n) override { events.push_back({"soft", n}); }
    void playStepSound(int n) override { events.push_back({"step", n}); }
    void updateStatusLine(std::int32_t score, std::int32_t spades) override {
        events.push_back({"status", score, spades});
    }
    void restoreBackground(const Rect& r) override { events.push_back({"restore", 0, r.left, r.top}); }
    void drawStone(int code, int column, int row) override { events.push_back({"stone", code, column, row}); }
    void presentArea(const Rect& r) override {
        ++presentAreas;
        drawing.push_back("present " + corner(r));
    }
    // The object passes of the steps in order: "erase x,y" (drawnBounds),
    // "frame kind row,frame at x,y" (bounds), "present x,y" (dirtyBounds).
    std::vector<std::string> drawing;
    void eraseArea(const Rect& r) override { drawing.push_back("erase " + corner(r)); }
    void drawFrame(int kind, int sheetRow, int frame, const Rect& r) override {
        drawing.push_back("frame " + std::to_string(kind) + " " + std::to_string(sheetRow) + "," +
                          std::to_string(frame) + " at " + corner(r));
    }
    void drawStunned(const Rect& r, int stepsLeft) override {
        drawing.push_back("stars " + std::to_string(stepsLeft) + " at " + corner(r));
    }
    static std::string corner(const Rect& r) { return std::to_string(r.left) + "," + std::to_string(r.top); }

    // Sounds only, as "play 12", "soft 15", "step 7".
    std::vector<std::string> sounds() const;
    void clear() {
        events.clear();
        drawing.clear();
    }
};

// A world with the recording host; the world owns nothing of the host.
struct Room {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::unique_ptr<RecordingHost> host = std::make_unique<RecordingHost>();

    World& w() { return *world; }
    MovingObject& object(int index) { return world->objects[index]; }
    MovingObject& player() { return world->objects[world->objects.playerIndex()]; }
    // The first object of a kind (1-based index), or 0.
    int find(int kind, int nth = 1) const;
    std::int32_t cell(int c, int r) const { return world->field.at(c, r); }
};

// The seed whose next nextRandom() gives value (1..32767).
constexpr std::uint32_t seedDrawing(std::int32_t value) {
    // The multiplier is odd, so it has an inverse modulo 2^32 (Newton's iteration).
    constexpr std::uint32_t a = 123123621u;
    std::uint32_t inverse = a;
    for (int i = 0; i < 5; ++i) inverse *= 2u - a * inverse;
    return ((static_cast<std::uint32_t>(value) << 16) - 1u) * inverse;
}

// Sets the rows up as a room (seed 1, as recording and replay start).
Room makeRoom(std::initializer_list<std::string_view> rows);

// Input for the step loop: a fake clock advanced by stepDelay per wait and a
// key per step from a script ("" none), then no keys.
class ScriptedInput : public StepInput {
public:
    explicit ScriptedInput(World& world) : w(world) {}
    World& w;
    std::int64_t clock = 1000;
    std::vector<std::int32_t> keys;  // heldKey for each input phase in turn
    std::size_t next = 0;
    std::int32_t mouseKey = 0;
    std::vector<std::int32_t> commandKeys;  // what reached commandKey

    std::int64_t nowMs() const override { return clock; }
    void waitForStep() override { clock += w.game.stepDelay; }
    void readInput() override {
        w.game.previousKey = w.game.heldKey;
        w.game.heldKey = next < keys.size() ? keys[next] : 0;
        ++next;
    }
    std::int32_t mouseDirection() override {
        w.game.previousKey = w.game.heldKey;
        w.game.heldKey = mouseKey;
        return mouseKey;
    }
    void commandKey(std::int32_t key) override { commandKeys.push_back(key); }
};

// Runs n steps with no keys (or the given input); returns the commands carried out.
std::string runSteps(Room& room, int n, StepInput* input = nullptr);

// Starts a cell step of the player in the given game key's direction, as a
// command at a cell boundary does.
void command(Room& room, char key);

}  // namespace zem::test
