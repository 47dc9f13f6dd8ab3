// The eighteen sound numbers by name, as the rules, the room loop and the
// sound table use them: the rules ask for sounds through the room host
// (world/room_host.h), so the names sit here, below the rules, and the
// sample table (sound/sound_table.h) is numbered by them.
#pragma once

namespace zem {

inline constexpr int kSoundCount = 18;

enum SoundNumber : int {
    kSoundLam = 1,       // a monster is stunned
    kSoundZwart = 2,     // a black monster is killed
    kSoundSpin = 3,      // an alien is killed
    kSoundSlak = 4,      // a snail is killed
    kSoundNewLife = 5,   // never asked for
    kSoundShhh = 6,      // a spade put down; a push ending in the block's own direction
    kSoundStep1 = 7,     // the player's first step sound
    kSoundStep2 = 8,     // and its second
    kSoundNewRoom = 9,   // the room is solved
    kSoundBallon = 10,   // a balloon pops
    kSoundRots = 11,     // a rock breaks
    kSoundHopman = 12,   // the player is killed
    kSoundPlok = 13,     // a rock or balloon lands
    kSoundKlenk = 14,    // an iron block lands, or the player walks into one
    kSoundRinkel = 15,   // a pot lands, or the player walks into one
    kSoundCrush = 16,    // a spider or crusher is killed
    kSoundKaboem = 17,   // a bomb explodes
    kSoundFfsshhh = 18,  // a bomb put down, its fuse lit
};

}  // namespace zem
