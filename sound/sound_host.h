// The sound half of RoomHost: the rules' three sound requests go to the
// playing rules. The game's DisplayHost passes its sound requests on to one;
// the headless tool keeps the silent default.
#pragma once

#include "sound/sounds.h"
#include "world/room_host.h"

namespace zem {

class SoundHost : public RoomHost {
public:
    explicit SoundHost(Sounds& sounds) : sounds_(sounds) {}
    void playSound(int n) override { zem::playSound(sounds_, n); }
    void playSoundSoft(int n) override { zem::playSoundSoft(sounds_, n); }
    void playStepSound(int n) override { zem::playStepSound(sounds_, n); }
    void startRequestedSounds() override { zem::startRequestedSounds(sounds_); }

private:
    Sounds& sounds_;
};

}  // namespace zem
