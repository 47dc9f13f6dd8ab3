// What the rules and the step passes ask of the world outside the engine:
// sounds, the status line and pixels. The game implements it with the real
// display and sound; the headless tool and tests record or ignore requests.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace zem {

class RoomHost {
public:
    virtual ~RoomHost() = default;

    // Sounds by number 1..18: at once, cutting off the one playing; cutting
    // off only less important ones; a footstep, only when step sounds are on.
    // n is a SoundNumber (playfield/sound_numbers.h).
    virtual void playSound(int /*n*/) {}
    virtual void playSoundSoft(int /*n*/) {}
    virtual void playStepSound(int /*n*/) {}
    // The requests so far are final: the sample that won them starts now, so
    // one asked for and cut before this never sounds. The room step calls it
    // before its wait and after its input phase.
    virtual void startRequestedSounds() {}

    // The status fields show score (score + roomScore) and spades (carried items).
    virtual void updateStatusLine(std::int32_t /*score*/, std::int32_t /*spades*/) {}

    // Background surface: the pattern (0 plain white), one wall tile with its
    // shadow at a cell, and the pattern repainted inside a rectangle.
    virtual void drawBackground(int /*pattern*/) {}
    virtual void drawStone(int /*code*/, int /*column*/, int /*row*/) {}
    virtual void restoreBackground(const Rect& /*rect*/) {}

    // Composition surface and window: the whole background onto the
    // composition; a rectangle of the background onto the composition (erase);
    // a masked sprite frame at bounds (sheetRow 1..5, frame 1..8); the whole
    // composition to the window; a rectangle of it to the window.
    virtual void composeAll() {}
    virtual void eraseArea(const Rect& /*rect*/) {}
    virtual void drawFrame(int /*kind*/, int /*sheetRow*/, int /*frame*/, const Rect& /*bounds*/) {}
    // Stars circling a stunned monster, over its frame and inside its bounds;
    // stepsLeft (the stun's countdown) turns them.
    virtual void drawStunned(const Rect& /*bounds*/, int /*stepsLeft*/) {}
    virtual void presentAll() {}
    virtual void presentArea(const Rect& /*rect*/) {}
};

}  // namespace zem
