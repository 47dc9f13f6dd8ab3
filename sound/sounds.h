// The four playing rules: which request cuts off the sample that sounds and
// which gives way to it, with the Sound switch and the Step Sound check mark.
// A request that wins is held until startRequestedSounds, which the room step
// calls once its rules have run: of the samples asked for in one step only
// the last that won reaches the player, so one asked for and cut in the same
// step never sounds.
#pragma once

#include "sound/sound_table.h"
#include "sound/wave_player.h"

namespace zem {

// The Step Sound check mark of the Control menu, read at every step-sound
// request. The game reads its menu item; StepSoundFlag is a plain value.
class StepSoundMark {
public:
    virtual ~StepSoundMark() = default;
    virtual bool isChecked() const = 0;
};

class StepSoundFlag : public StepSoundMark {
public:
    bool checked = true;  // the mark is set at program start
    bool isChecked() const override { return checked; }
};

struct Sounds {
    SoundTable table;
    bool soundOn = true;  // mirrors Control > Sound
    int lastSound = 0;    // last sound requested while soundOn, played or not
    WavePlayer* player = nullptr;                   // null: nothing sounds
    int requested = 0;  // the sample to start at startRequestedSounds, 0 none
    const StepSoundMark* stepSoundMark = nullptr;   // null: treated as checked
};

// Switching off does not stop a sample that sounds; it plays to its end.
void setSoundOn(Sounds& sounds, bool on);

// Hands the sample that won the requests since the last call to the player,
// cutting off the one that sounds.
void startRequestedSounds(Sounds& sounds);

// At once, cutting off whatever sounds.
void playSound(Sounds& sounds, int n);
// Only when nothing sounds; lastSound becomes n all the same.
void playSoundIfQuiet(Sounds& sounds, int n);
// Cuts off a short landing, rushing or step sound, gives way to any other.
void playSoundSoft(Sounds& sounds, int n);
// A footstep, only while Step Sound carries its check mark; gives way.
void playStepSound(Sounds& sounds, int n);

}  // namespace zem
