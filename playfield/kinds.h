// The sixteen kinds of moving object and the per-kind constants.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// Cells of the square footprint of an object of this rule class: 1, 2 or 3.
constexpr int footprintSize(std::uint8_t ruleClass) {
    switch (ruleClass) {
        case kClassSpade:
        case kClassBomb:
        case kClassFuse:
        case kClassExplosion:
            return 1;
        case kClassBigIron:
        case kClassBigRock:
            return 3;
        default:
            return 2;
    }
}

}  // namespace zem
