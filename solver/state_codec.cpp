// Capture, hashing and the stored form of search states.
#include "solver/state_codec.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "playfield/kinds.h"
#include "world/world.h"

namespace zem {

namespace {

// What the rules read of one object. Laid out by hand with no implicit
// padding, so equal objects are equal words.
struct ObjectPlay {
    std::int32_t speed, savedSpeed, frameCount, kind, timer, wanderSteps;
    std::int32_t column, row, subX, subY;
    Rect bounds;                  // the solved test reads it
    std::int32_t explosionFrame;  // an explosion's frame is its progress; other frames are looks
    // Named and written as 0, like pad0 and pad1, so no leftover bytes reach the hash or the word
    // comparisons.
    std::int32_t pad;
    std::uint8_t direction, savedDirection, ruleClass, state, pushed, memo, pad0, pad1;
};
// Ten ints (40), the bounds (16), frame and pad (8) and eight single bytes make 72, nine words. A
// field added here must keep whole words and be filled in captureParts.
static_assert(sizeof(ObjectPlay) == 72);

// The second part holds each object's parts whole, and the room's play and
// rules state whole: a state put back is exact, and a field added to any of
// them is carried without a word here.
struct ObjectWhole {
    ObjectRules rules;
    ObjectPicture picture;
};
// No gap between or behind the two parts: a padding byte would hold chance values and show up as a
// difference between equal objects.
static_assert(sizeof(ObjectWhole) == sizeof(ObjectRules) + sizeof(ObjectPicture) && sizeof(ObjectWhole) % 8 == 0);

struct RoomWhole {
    RoomPlay room;
    RulesState rules;
};
static_assert(sizeof(RoomWhole) == sizeof(RoomPlay) + sizeof(RulesState) && sizeof(RoomWhole) % 8 == 0);

// The game's share of the hashed words. It is never copied back to a world: applyGame and
// applyRulesLooks restore from RoomWhole instead.
struct GamePlay {
    std::int32_t carriedCount;
    std::int32_t roomScore;
    std::uint32_t randomSeed;
    std::int32_t pad;
    std::array<std::int32_t, kMaxCarried> carried;
};
static_assert(sizeof(GamePlay) == 56);

constexpr std::size_t kCells = static_cast<std::size_t>(kFieldColumns * kFieldRows);
static_assert(kCells % 8 == 0);
// Cells hold -1 (border), 0, an object index up to 100 or 100 + a static
// code below 44: one byte each, stored plus one.
constexpr std::size_t kFieldWords = kCells / 8;
constexpr std::size_t kGameWords = sizeof(GamePlay) / 8;
constexpr std::size_t kObjectPlayWords = sizeof(ObjectPlay) / 8;
constexpr std::size_t kObjectLooksWords = sizeof(ObjectWhole) / 8;

// Each shift-xor and each odd multiplication can be undone, so two different inputs never mix to
// the same value; 0 stays 0.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// One word's share of the hash: depends on its place and its value.
std::uint64_t wordHash(std::size_t place, std::uint64_t value) {
    return mix(value ^ ((place + 1) * 0x9e3779b97f4a7c15ULL)) + value;
}

}  // namespace

// Objects count from 1. Removed ones are passed over, so once the last random steerer is gone the
// seed no longer tells states apart.
bool seedSteersPlay(const World& w) {
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved()) continue;
        if (steersByRandom(o.ruleClass)) return true;
    }
    return false;
}

// Fixes the image layout: game, field, objects' play words, then the whole objects and the whole
// room. Words below logicWords_ decide whether states are the same; those behind only restore. The
// offsets must be set before capture, which writes through them. The object count is taken from
// root once, so each world passed in later is read and written as having that many.
StateCodec::StateCodec(const World& root) : objectCount_(root.objects.objectCount) {
    const auto objects = static_cast<std::size_t>(objectCount_);
    fieldWord_ = kGameWords;
    objectWord_ = fieldWord_ + kFieldWords;
    logicWords_ = objectWord_ + objects * kObjectPlayWords;
    looksWord_ = logicWords_;
    rulesLooksWord_ = looksWord_ + objects * kObjectLooksWords;
    totalWords_ = rulesLooksWord_ + sizeof(RoomWhole) / 8;
    root_.resize(totalWords_);
    capture(root, root_.data());
}

void StateCodec::capture(const World& w, std::uint64_t* image) const { captureParts(w, image, true); }

// Fills only the words below logicWords_ and leaves the rest of the buffer as it was: enough for
// hash, hashWithout and sameButMonsters, but not for apply, differences or encode.
void StateCodec::capturePlay(const World& w, std::uint64_t* image) const { captureParts(w, image, false); }

void StateCodec::captureParts(const World& w, std::uint64_t* image, bool looksToo) const {
    auto* bytes = reinterpret_cast<unsigned char*>(image);

    GamePlay game{};
    game.carriedCount = w.game.carriedCount;
    game.roomScore = w.game.roomScore;
    // Without a random steerer the seed is stored as 0, so states that differ only in it merge.
    // The real seed still travels in the whole RulesState copy below.
    game.randomSeed = seedSteersPlay(w) ? w.rules.randomSeed : 0;
    // Slots above the count hold items thrown long ago; nothing reads them.
    for (int k = 0; k < kMaxCarried; ++k) {
        game.carried[static_cast<std::size_t>(k)] = k < game.carriedCount ? w.game.carried[static_cast<std::size_t>(k)] : 0;
    }
    std::memcpy(bytes, &game, sizeof game);

    unsigned char* cells = bytes + fieldWord_ * 8;
    const std::int32_t* field = w.field.cells.data();
    // Plus one makes the border 0, a free cell 1 and object 4 a 5; the largest static cell, 143,
    // becomes 144 and still fits a byte.
    for (std::size_t i = 0; i < kCells; ++i) cells[i] = static_cast<unsigned char>(field[i] + 1);

    unsigned char* play = bytes + objectWord_ * 8;
    unsigned char* looks = bytes + looksWord_ * 8;
    for (int i = 1; i <= objectCount_; ++i) {
        const MovingObject& o = w.objects[i];
        // The frame of anything but an explosion goes in as 0, so two states that differ only in
        // animation hash alike.
        const ObjectPlay p{o.speed, o.savedSpeed, o.frameCount, o.kind, o.timer, o.wanderSteps, o.column, o.row,
                           o.subX, o.subY, o.bounds, o.ruleClass == kClassExplosion ? o.frame : 0, 0,
                           o.direction, o.savedDirection, o.ruleClass, o.state, o.pushed, o.memo, 0, 0};
        std::memcpy(play, &p, sizeof p);
        play += sizeof p;
        if (!looksToo) continue;
        const ObjectWhole whole{o.rulesPart(), o.picturePart()};
        std::memcpy(looks, &whole, sizeof whole);
        looks += sizeof whole;
    }
    if (!looksToo) return;
    const RoomWhole room{w.game.roomPlay(), w.rules};
    std::memcpy(bytes + rulesLooksWord_ * 8, &room, sizeof room);
}

// Puts back the room's play from the whole copy, so image must come from capture or decode, not
// capturePlay. The flags and keys are set after that copy, so they hold whatever the stored state
// had.
void StateCodec::applyGame(const std::uint64_t* image, World& w) const {
    RoomWhole whole;
    std::memcpy(static_cast<void*>(&whole), image + rulesLooksWord_, sizeof whole);
    w.game.roomPlay() = whole.room;
    // Stored states stand before the input phase of a step at rest.
    w.game.solved = false;
    w.game.roomAborted = false;
    w.game.stopRoom = true;
    w.game.heldKey = 0;
    w.game.previousKey = 0;
    w.game.stepCommand = 0;
    // Drops objects a step may have added beyond the codec's count.
    w.objects.objectCount = objectCount_;
}

// Objects count from 1 but are stored from 0: object 3 begins two whole objects behind looksWord_.
// It is restored from the whole parts; the play words are a digest for comparing and are not read
// here.
void StateCodec::applyObject(const std::uint64_t* image, int index, World& w) const {
    const auto k = static_cast<std::size_t>(index - 1);
    ObjectWhole whole;
    std::memcpy(static_cast<void*>(&whole), image + looksWord_ + k * kObjectLooksWords, sizeof whole);
    MovingObject& o = w.objects[index];
    o.rulesPart() = whole.rules;
    o.picturePart() = whole.picture;
}

// Kept apart from applyGame so that applyChanged can leave the rules state alone when none of the
// room's words changed.
void StateCodec::applyRulesLooks(const std::uint64_t* image, World& w) const {
    RoomWhole whole;
    std::memcpy(static_cast<void*>(&whole), image + rulesLooksWord_, sizeof whole);
    w.rules = whole.rules;
}

void StateCodec::apply(const std::uint64_t* image, World& w) const {
    applyGame(image, w);
    const auto* cells = reinterpret_cast<const unsigned char*>(image + fieldWord_);
    std::int32_t* field = w.field.cells.data();
    for (std::size_t i = 0; i < kCells; ++i) field[i] = static_cast<std::int32_t>(cells[i]) - 1;
    for (int i = 1; i <= objectCount_; ++i) applyObject(image, i, w);
    applyRulesLooks(image, w);
}

// Cheaper than apply, but w must already match image in every word not listed in changed; whatever
// else differs stays wrong in w. The list may come from differences between image and the state w
// holds, in either order.
void StateCodec::applyChanged(const std::uint64_t* image, const std::uint32_t* changed, std::size_t count,
                              World& w) const {
    applyGame(image, w);  // also the flags a step leaves behind
    // An object is put back whole, once, whichever of its words changed.
    std::array<bool, kMaxObjects + 1> done{};
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = changed[n];
        // Nothing to do for game words: applyGame above has restored the room, and a changed seed
        // also shows up among the rules words.
        if (i < fieldWord_) continue;
        if (i < objectWord_) {
            const auto* cells = reinterpret_cast<const unsigned char*>(image + i);
            std::int32_t* field = w.field.cells.data() + (i - fieldWord_) * 8;
            // A field word covers eight cells: the third one, fieldWord_ + 2, holds cells 16 to
            // 23.
            for (int c = 0; c < 8; ++c) field[c] = static_cast<std::int32_t>(cells[c]) - 1;
            continue;
        }
        if (i >= rulesLooksWord_) {
            applyRulesLooks(image, w);
            continue;
        }
        // Either part maps back to the object's number by its words each: in the play part, offset
        // 20 is 20 / 9 = 2, so object 3.
        const int object = i < looksWord_ ? static_cast<int>((i - objectWord_) / kObjectPlayWords) + 1
                                          : static_cast<int>((i - looksWord_) / kObjectLooksWords) + 1;
        if (done[static_cast<std::size_t>(object)]) continue;
        done[static_cast<std::size_t>(object)] = true;
        applyObject(image, object, w);
    }
}

// A plain sum of one share per word, so hashAfter can swap single shares. Looks words are left
// out, so states that only look different merge.
std::uint64_t StateCodec::hash(const std::uint64_t* image) const {
    std::uint64_t h = 0;
    for (std::size_t i = 0; i < logicWords_; ++i) h += wordHash(i, image[i]);
    return h;
}

// The hash as if the objects marked in left were not there: their cells count as free and their
// words add nothing. With seed false the random seed counts as 0. With nothing marked and seed
// true it equals hash. The image itself is not altered.
std::uint64_t StateCodec::hashWithout(const std::uint64_t* image, const std::array<bool, kMaxObjects + 1>& left,
                                      bool seed) const {
    std::uint64_t h = 0;
    for (std::size_t i = 0; i < logicWords_; ++i) {
        std::uint64_t v = image[i];
        if (i < fieldWord_) {
            // The seed shares its word with pad, at byte 8, so word 1. It is cleared in a copy of
            // the struct, which avoids relying on byte order.
            if (!seed && i == offsetof(GamePlay, randomSeed) / 8) {
                GamePlay g;
                std::memcpy(static_cast<void*>(&g), image, sizeof g);
                g.randomSeed = 0;
                std::memcpy(&v, reinterpret_cast<const unsigned char*>(&g) + i * 8, 8);
            }
        } else if (i < objectWord_) {
            unsigned char cells[8];
            std::memcpy(cells, &v, 8);
            for (unsigned char& c : cells) {
                const int index = c - 1;
                // The bounds test keeps border, free cells and static codes beyond the object
                // range from indexing left. Byte 1 is a free cell.
                if (index >= 1 && index <= kMaxObjects && left[static_cast<std::size_t>(index)]) c = 1;
            }
            std::memcpy(&v, cells, 8);
        } else if (left[(i - objectWord_) / kObjectPlayWords + 1]) {
            continue;
        }
        h += wordHash(i, v);
    }
    return h;
}

// Whether two states agree in all the rules read except the random steerers, the cells they take
// up and the seed. Both must have the same objects as live steerers: if one was removed in only
// one state, they do not match.
bool StateCodec::sameButMonsters(const std::uint64_t* a, const std::uint64_t* b) const {
    const auto* bytesA = reinterpret_cast<const unsigned char*>(a);
    const auto* bytesB = reinterpret_cast<const unsigned char*>(b);
    // Which objects are monsters, in both.
    std::array<bool, kMaxObjects + 2> monster{};
    for (int i = 1; i <= objectCount_; ++i) {
        const std::size_t at = objectWord_ * 8 + static_cast<std::size_t>(i - 1) * sizeof(ObjectPlay);
        ObjectPlay pa;
        ObjectPlay pb;
        std::memcpy(&pa, bytesA + at, sizeof pa);
        std::memcpy(&pb, bytesB + at, sizeof pb);
        const bool ma = pa.direction != kRemoved && steersByRandom(pa.ruleClass);
        const bool mb = pb.direction != kRemoved && steersByRandom(pb.ruleClass);
        if (ma != mb) return false;
        monster[static_cast<std::size_t>(i)] = ma;
    }
    GamePlay ga;
    GamePlay gb;
    std::memcpy(&ga, bytesA, sizeof ga);
    std::memcpy(&gb, bytesB, sizeof gb);
    ga.randomSeed = gb.randomSeed = 0;
    if (std::memcmp(&ga, &gb, sizeof ga) != 0) return false;
    // A cell may go from free to a monster's and back; nothing else may change.
    auto free = [&](unsigned char c) { return c == 1 || (c >= 2 && c <= objectCount_ + 1 && monster[c - 1u]); };
    for (std::size_t i = fieldWord_; i < objectWord_; ++i) {
        if (a[i] == b[i]) continue;
        for (std::size_t k = i * 8; k < i * 8 + 8; ++k) {
            // Byte 5 is object 4: against a free 1 it passes if object 4 is a monster, and fails
            // if it is any other object.
            if (bytesA[k] != bytesB[k] && !(free(bytesA[k]) && free(bytesB[k]))) return false;
        }
    }
    for (int k = 0; k < objectCount_; ++k) {
        if (monster[static_cast<std::size_t>(k + 1)]) continue;
        const std::size_t first = objectWord_ + static_cast<std::size_t>(k) * kObjectPlayWords;
        for (std::size_t i = first; i < first + kObjectPlayWords; ++i) {
            if (a[i] != b[i]) return false;
        }
    }
    return true;
}

// Needs two full images. Each index is written before it is known to count, then overwritten if
// the words were equal, so changed needs room for totalWords_ entries however few differ. The
// indexes come out ascending, which hashAfter relies on.
std::size_t StateCodec::differences(const std::uint64_t* parent, const std::uint64_t* child,
                                    std::uint32_t* changed) const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < totalWords_; ++i) {
        changed[count] = static_cast<std::uint32_t>(i);
        count += parent[i] != child[i] ? 1 : 0;
    }
    return count;
}

// Gives the same value as hash(child) at the cost of the changed words alone. It stops at the
// first index from logicWords_ on, so changed must ascend. The unsigned sums wrap, which keeps
// taking a share out and adding another exact.
std::uint64_t StateCodec::hashAfter(std::uint64_t parentHash, const std::uint64_t* parent, const std::uint64_t* child,
                                    const std::uint32_t* changed, std::size_t count) const {
    std::uint64_t h = parentHash;
    for (std::size_t n = 0; n < count && changed[n] < logicWords_; ++n) {
        const std::size_t i = changed[n];
        h += wordHash(i, child[i]) - wordHash(i, parent[i]);
    }
    return h;
}

void StateCodec::encode(const std::uint64_t* image, std::vector<std::uint64_t>& out) const {
    // Runs: a header word (equal words to skip << 32 | words that follow),
    // then the words that differ from the root image.
    std::size_t i = 0;
    // With ten words of which 3 and 4 differ from the root, this writes the header (3, 2), the two
    // words, then (5, 0). The root itself becomes one header that skips everything.
    while (i < totalWords_) {
        std::size_t same = 0;
        while (i + same < totalWords_ && image[i + same] == root_[i + same]) ++same;
        i += same;
        std::size_t differ = 0;
        while (i + differ < totalWords_ && image[i + differ] != root_[i + differ]) ++differ;
        out.push_back((static_cast<std::uint64_t>(same) << 32) | differ);
        out.insert(out.end(), image + i, image + i + differ);
        i += differ;
    }
}

// Lays the stored runs over a copy of the root image, so only the codec that encoded a blob, or
// one with the same root image, can read it. The runs add up to totalWords_, which is how the loop
// finds the end without a stored length; image must hold that many words.
void StateCodec::decode(const std::uint64_t* blob, std::uint64_t* image) const {
    std::memcpy(image, root_.data(), totalWords_ * 8);
    std::size_t i = 0;
    while (i < totalWords_) {
        const std::uint64_t header = *blob++;
        i += static_cast<std::size_t>(header >> 32);
        const auto differ = static_cast<std::size_t>(header & 0xffffffffu);
        std::memcpy(image + i, blob, differ * 8);
        blob += differ;
        i += differ;
    }
}

}  // namespace zem
