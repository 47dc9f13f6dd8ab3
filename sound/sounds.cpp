// The playing rules over the wave player.
#include "sound/sounds.h"

namespace zem {

namespace {

// Turns requests for a sound number into calls on the player. playSound() and playSoundIfQuiet()
// check the switch and the number, then record lastSound. The soft and step rules end in one of
// these two, so they repeat neither check.
bool validNumber(int n) { return n >= 1 && n <= kSoundCount; }

void start(Sounds& sounds, int n) {
    const SoundEntry& entry = sounds.table[n];
    if (sounds.player && entry.data) sounds.player->play(entry.data, entry.size);
}

}  // namespace

void setSoundOn(Sounds& sounds, bool on) { sounds.soundOn = on; }

void playSound(Sounds& sounds, int n) {
    if (!sounds.soundOn || !validNumber(n)) return;
    sounds.lastSound = n;
    if (sounds.player) sounds.player->stop();
    start(sounds, n);
}

void playSoundIfQuiet(Sounds& sounds, int n) {
    if (!sounds.soundOn || !validNumber(n)) return;
    sounds.lastSound = n;
    if (sounds.player && !sounds.player->isPlaying()) start(sounds, n);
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
