// The sixteen kinds of moving object and the per-kind constants.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "playfield/sound_numbers.h"

namespace zem {

enum ObjectKind : std::int32_t {
    kSlak = 1,
    kRots = 2,
    kHopman = 3,
    kBallon = 4,
    kPot = 5,
    kSpin = 6,
    kZwart = 7,
    kSchoppen = 8,
    kAlien = 9,
    kCrusher = 10,
    kYzer = 11,
    kBom = 12,
    kLont = 13,
    kRots3x3 = 14,
    kYzer3x3 = 15,
    kExplosie = 16,
};
inline constexpr int kKindCount = 16;

// The rule by which an object moves; the object table is sorted by it.
enum RuleClass : std::uint8_t {
    kClassPot = 0,
    kClassIron = 1,
    kClassBigIron = 2,
    kClassRock = 3,
    kClassBigRock = 4,
    kClassBalloon = 5,
    kClassSpade = 6,
    kClassBomb = 7,
    kClassFuse = 8,
    kClassExplosion = 9,
    kClassWalker = 10,  // slak and zwart
    kClassAlien = 11,
    kClassCrusher = 12,
    kClassSpider = 13,
    kClassPlayer = 14,
};

struct KindInfo {
    std::int32_t kind = 0;
    std::string_view name;  // also the name of the kind's sprite sheet
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t frameCount = 0;
    std::uint8_t initialDirection = 0;
    std::int32_t speed = 0;
    std::uint8_t ruleClass = 0;
};

// Entry k is kind k; entry 0 is unused.
using KindTable = std::array<KindInfo, kKindCount + 1>;

// Fills the table in kind order.
void buildKindTable(KindTable& table);

// The table as buildKindTable fills it, for code that needs no copy of its own.
const KindTable& kindTable();

// What the rules ask of a rule class, one row per class: its step rule, the
// moves of a block (first, and the retry after it killed a victim), whom it
// kills, its sounds, points and footprint, and its traits. A new kind is a
// row of the kinds table with a class here, its pictures, its editor palette
// entry, and its rule where it has one of its own.

// The step function the rules run for a class.
enum class ClassRule : std::uint8_t { Pot, Block, Spade, Bomb, Fuse, Explosion, Walker, Alien, Spider, Player };

// A block's move: the plain one of its footprint, or the idle one that
// draws a random number when blocked to jiggle the picture.
enum class BlockMove : std::uint8_t { None, Plain, Idle };

// What a blast next to it does to an object of the class.
enum class BlastEffect : std::uint8_t { None, Kill, Push, Light };

enum ClassTrait : std::uint8_t {
    kFalls = 1,        // a block: falls (a balloon rises), is pushed, lands
    kBreaks = 2,       // breaks when a push fails or a crusher runs into it (rocks, balloons)
    kCarriable = 4,    // picked up and thrown by the player
    kMonster = 8,      // walks, is stunned by a spade, killed by a block
    kSettles = 16,     // redrawn with its saved direction while it settles; starts with savedDirection right
    kWholeWhenDying = 32,  // keeps its cells and full picture while dying
    kSteersByRandom = 64,  // its moves follow the random numbers it draws
};

inline constexpr unsigned classBit(unsigned c) { return 1u << c; }

struct RuleClassInfo {
    std::uint8_t ruleClass;
    ClassRule rule;
    std::uint8_t footprint;  // cells per side of its square
    std::uint8_t traits;     // ClassTrait bits
    BlockMove firstMove;     // blocks only
    BlockMove retryMove;
    bool squashesUp;         // its victims die squashed from below (a balloon's)
    std::uint16_t victims;   // classBit(c) for every class c it kills by moving into it
    int landingSound;        // SoundNumber, soft, when it comes to rest; also its bump sound
    int deathSound;          // SoundNumber when it is killed, 0 for none
    std::int32_t deathPoints;
    int fastDeathSound;      // walkers of speed 3 and more (zwart) die with these instead
    std::int32_t fastDeathPoints;
    BlastEffect blast;
};

inline constexpr std::uint16_t kMonstersAndPlayer = classBit(kClassWalker) | classBit(kClassAlien) |
                                                    classBit(kClassCrusher) | classBit(kClassSpider) |
                                                    classBit(kClassPlayer);
inline constexpr std::uint16_t kAllButCrusher = kMonstersAndPlayer & ~classBit(kClassCrusher);
inline constexpr std::uint16_t kBalloonVictims = classBit(kClassWalker) | classBit(kClassAlien) | classBit(kClassSpider);

inline constexpr RuleClassInfo kRuleClasses[] = {
    // class, rule, footprint, traits, first and retry move, squashes up, victims,
    // landing sound, death sound and points, a fast walker's, blast effect
    {kClassPot, ClassRule::Pot, 2, kFalls, BlockMove::Idle, BlockMove::Plain, false, kMonstersAndPlayer, kSoundRinkel, 0, 0, 0, 0, BlastEffect::Push},
    {kClassIron, ClassRule::Block, 2, kFalls | kSettles, BlockMove::Plain, BlockMove::Plain, false, kMonstersAndPlayer, kSoundKlenk, 0, 0, 0, 0, BlastEffect::Push},
    {kClassBigIron, ClassRule::Block, 3, kFalls | kSettles, BlockMove::Plain, BlockMove::Plain, false, kMonstersAndPlayer, kSoundKlenk, 0, 0, 0, 0, BlastEffect::Push},
    {kClassRock, ClassRule::Block, 2, kFalls | kBreaks | kSettles | kWholeWhenDying, BlockMove::Plain, BlockMove::Plain, false, kAllButCrusher, kSoundPlok, kSoundRots, 0, 0, 0, BlastEffect::Kill},
    {kClassBigRock, ClassRule::Block, 3, kFalls | kBreaks | kSettles | kWholeWhenDying, BlockMove::Plain, BlockMove::Plain, false, kAllButCrusher, kSoundPlok, kSoundRots, 0, 0, 0, BlastEffect::Kill},
    {kClassBalloon, ClassRule::Block, 2, kFalls | kBreaks | kWholeWhenDying, BlockMove::Idle, BlockMove::Idle, true, kBalloonVictims, kSoundPlok, kSoundBallon, 0, 0, 0, BlastEffect::Kill},
    {kClassSpade, ClassRule::Spade, 1, kCarriable | kWholeWhenDying, BlockMove::None, BlockMove::None, false, 0, 0, 0, 0, 0, 0, BlastEffect::Push},
    {kClassBomb, ClassRule::Bomb, 1, kCarriable, BlockMove::None, BlockMove::None, false, 0, 0, 0, 0, 0, 0, BlastEffect::Light},
    {kClassFuse, ClassRule::Fuse, 1, 0, BlockMove::None, BlockMove::None, false, 0, 0, 0, 0, 0, 0, BlastEffect::None},
    {kClassExplosion, ClassRule::Explosion, 1, 0, BlockMove::None, BlockMove::None, false, 0, 0, 0, 0, 0, 0, BlastEffect::None},
    {kClassWalker, ClassRule::Walker, 2, kMonster | kSteersByRandom, BlockMove::None, BlockMove::None, false, 0, 0, kSoundSlak, 3, kSoundZwart, 6, BlastEffect::Kill},
    {kClassAlien, ClassRule::Alien, 2, kMonster | kSteersByRandom, BlockMove::None, BlockMove::None, false, 0, 0, kSoundSpin, 10, 0, 0, BlastEffect::Kill},
    {kClassCrusher, ClassRule::Walker, 2, kMonster | kSteersByRandom, BlockMove::None, BlockMove::None, false, 0, 0, kSoundCrush, 10, 0, 0, BlastEffect::Kill},
    {kClassSpider, ClassRule::Spider, 2, kMonster | kSteersByRandom, BlockMove::None, BlockMove::None, false, 0, 0, kSoundCrush, 10, 0, 0, BlastEffect::Kill},
    {kClassPlayer, ClassRule::Player, 2, 0, BlockMove::None, BlockMove::None, false, 0, 0, kSoundHopman, 0, 0, 0, BlastEffect::Kill},
};
inline constexpr int kRuleClassCount = static_cast<int>(sizeof(kRuleClasses) / sizeof(kRuleClasses[0]));

constexpr bool ruleClassRowsInOrder() {
    for (int c = 0; c < kRuleClassCount; ++c) {
        if (kRuleClasses[c].ruleClass != c) return false;
    }
    return true;
}
static_assert(ruleClassRowsInOrder(), "kRuleClasses holds one row per RuleClass, in order");

constexpr bool isRuleClass(std::uint8_t cls) { return cls < kRuleClassCount; }
// The row of a class; an unknown class reads as a fuse's (no rule of its own, no traits).
constexpr const RuleClassInfo& classInfo(std::uint8_t cls) {
    return kRuleClasses[isRuleClass(cls) ? cls : std::uint8_t{kClassFuse}];
}
constexpr bool hasTrait(std::uint8_t cls, ClassTrait trait) { return isRuleClass(cls) && (classInfo(cls).traits & trait) != 0; }

// Pot, iron blocks, rocks, balloon: fall (rise), are pushed, land.
constexpr bool isBlock(std::uint8_t cls) { return hasTrait(cls, kFalls); }
// Rocks and the balloon: break when a push fails.
constexpr bool isBreakable(std::uint8_t cls) { return hasTrait(cls, kBreaks); }
// Pot and iron blocks: blocks that never break.
constexpr bool isUnbreakableBlock(std::uint8_t cls) { return isBlock(cls) && !isBreakable(cls); }
// Spade and bomb: picked up by the player.
constexpr bool isCarriable(std::uint8_t cls) { return hasTrait(cls, kCarriable); }
// Snail, black monster, alien, crusher, spider.
constexpr bool isMonster(std::uint8_t cls) { return hasTrait(cls, kMonster); }
// Iron blocks and rocks: redrawn while they settle.
constexpr bool settles(std::uint8_t cls) { return hasTrait(cls, kSettles); }
// Keeps its cells and is drawn whole while dying.
constexpr bool wholeWhenDying(std::uint8_t cls) { return hasTrait(cls, kWholeWhenDying); }
// Steers by the random numbers it draws, so the seed matters while it is in play.
constexpr bool steersByRandom(std::uint8_t cls) { return hasTrait(cls, kSteersByRandom); }

// True when an object of this kind with its top-left cell here lies wholly
// inside the room (room set-up, its check and the editor's drawing).
bool footprintFits(int kind, int column, int row);

// Cells of the square footprint of an object of this rule class: 1, 2 or 3.
constexpr int footprintSize(std::uint8_t ruleClass) { return isRuleClass(ruleClass) ? classInfo(ruleClass).footprint : 2; }

}  // namespace zem
