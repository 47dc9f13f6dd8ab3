// What the step benchmarks share: a crowded room, keys that walk the player
// back and forth, and a count of every allocation the program makes (the
// global operator new is replaced in bench_rooms.cpp).
#pragma once

#include <cstdint>

#include "playfield/room_record.h"
#include "world/step_input.h"
#include "world/world.h"

namespace zem {

// Nine lanes of two rows between walls, each crowded with walkers, aliens,
// crushers, spiders, rocks and balloons; the player walks in the last lane.
// 100 objects.
RoomData crowdedRoom();

long long allocationCount();

class BenchInput final : public StepInput {
public:
    explicit BenchInput(World& w) : w_(w) {}
    void waitForStep() override { clock_ += w_.game.stepDelay; }
    void readInput() override {
        w_.game.previousKey = w_.game.heldKey;
        w_.game.heldKey = (clock_ / 600) % 2 == 0 ? 'H' : 'L';  // back and forth
    }
    std::int64_t nowMs() const override { return clock_; }
    std::int32_t mouseDirection() override { return 0; }
    void commandKey(std::int32_t) override {}

private:
    World& w_;
    std::int64_t clock_ = 1000;
};

}  // namespace zem
