// The playing rules over the wave player.
#include "sound/sounds.h"

namespace zem {

namespace {

// Turns requests for a sound number into calls on the player. playSound() and playSoundIfQuiet()
// check the switch and the number, then record lastSound. The soft and step rules end in one of
// these two, so they repeat neither check.
bool validNumber(int n) { return n >= 1 && n <= kSoundCount; }

// Whether a sample sounds as the requests so far leave it: a sample
// requested in this step counts as sounding from its request on.
bool sounding(const Sounds& sounds) {
    if (sounds.requested != 0) return sounds.table[sounds.requested].data != nullptr;
    return sounds.player->isPlaying();
}

}  // namespace

void setSoundOn(Sounds& sounds, bool on) {
    sounds.soundOn = on;
    if (sounds.player) sounds.player->setSoundOn(on);
}

void startRequestedSounds(Sounds& sounds) {
    const int n = sounds.requested;
    if (n == 0 || !sounds.player) return;
    sounds.requested = 0;
    sounds.player->stop();
    const SoundEntry& entry = sounds.table[n];
    if (entry.data) sounds.player->play(entry.data, entry.size);
}

void playSound(Sounds& sounds, int n) {
    if (!sounds.soundOn || !validNumber(n)) return;
    sounds.lastSound = n;
    if (sounds.player) sounds.requested = n;
}

void playSoundIfQuiet(Sounds& sounds, int n) {
    if (!sounds.soundOn || !validNumber(n)) return;
    sounds.lastSound = n;
    if (sounds.player && !sounding(sounds)) sounds.requested = n;
}

void playSoundSoft(Sounds& sounds, int n) {
    // Decides by the last request, not by what sounds: if step sound 7 gave way to 10, the next
    // soft request still takes the cutting branch.
    switch (sounds.lastSound) {
        case kSoundShhh:
        case kSoundStep1:
        case kSoundStep2:
        case kSoundPlok:
        case kSoundKlenk:
            playSound(sounds, n);
            break;
        default:
            playSoundIfQuiet(sounds, n);
            break;
    }
}

void playStepSound(Sounds& sounds, int n) {
    if (sounds.stepSoundMark && !sounds.stepSoundMark->isChecked()) return;
    playSoundIfQuiet(sounds, n);
}

}  // namespace zem
