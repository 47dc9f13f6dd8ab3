// The room's requests for pixels and status, carried out on a Display;
// sound requests go on to another host (the game's sound player), if any.
#pragma once

#include "display/display.h"
#include "world/room_host.h"

namespace zem {

// Turns the room's requests into calls on two collaborators. Drawing and status requests go
// straight to one Display, in the order the room makes them, and the four sound requests go to a
// second RoomHost when there is one. The class keeps no state of its own beyond these two links,
// so any ordering rules of the drawing calls are the room's and the Display's to keep.
class DisplayHost : public RoomHost {
public:
    // Without a second host, as in a silent run, the sound requests are dropped and drawing is
    // unaffected.
    explicit DisplayHost(Display& display, RoomHost* sounds = nullptr) : display_(display), sounds_(sounds) {}

    void playSound(int n) override {
        if (sounds_) sounds_->playSound(n);
    }
    void playSoundSoft(int n) override {
        if (sounds_) sounds_->playSoundSoft(n);
    }
    void playStepSound(int n) override {
        if (sounds_) sounds_->playStepSound(n);
    }
    void startRequestedSounds() override {
        if (sounds_) sounds_->startRequestedSounds();
    }

    void updateStatusLine(std::int32_t score, std::int32_t spades) override {
        display_.updateStatusLine(score, spades);
    }
    void drawBackground(int pattern) override { display_.drawBackground(pattern); }
    void drawStone(int code, int column, int row) override { display_.drawStone(code, column, row); }
    void restoreBackground(const Rect& rect) override { display_.restoreBackground(rect); }
    void composeAll() override { display_.composeAll(); }
    void eraseArea(const Rect& rect) override { display_.eraseArea(rect); }
    void drawFrame(int kind, int sheetRow, int frame, const Rect& bounds) override {
        display_.drawFrame(kind, sheetRow, frame, bounds);
    }
    void drawStunned(const Rect& bounds, int stepsLeft) override { display_.drawStunned(bounds, stepsLeft); }
    void presentAll() override { display_.presentAll(); }
    void presentArea(const Rect& rect) override { display_.presentArea(rect); }

private:
    // Neither object is owned: both must outlive this host.
    Display& display_;
    RoomHost* sounds_;
};

}  // namespace zem
