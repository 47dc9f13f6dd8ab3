// The compact image of a room in play between two entries, for the search.
//
// An image is a run of 64-bit words: first everything the rules read (the
// objects' play fields, the grid, the carried items, the room points, and
// the random seed while a monster is left to draw from it), then every
// object's parts (ObjectRules, ObjectPicture), the room's play (RoomPlay)
// and RulesState, each whole. States are merged by a hash of the first part
// alone: two states that differ only in looks (drawn rectangles, picture
// rows and frames, the footstep count; resting blocks draw from the seed
// only to pick their next frame) play the same from there. The second part
// is what a state put back is made from, so it is exact. Stored states are the words that differ from the room's first
// image, so a state costs little more than what moved.
//
// The hash is a sum over words, so a child's hash follows from its parent's
// and the few words that differ; putting the parent back after trying an
// entry likewise rewrites only what those words cover.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "playfield/object_table.h"

namespace zem {

struct World;

// Whether the random seed steers play from here: monsters turn, wander and
// hunt by the numbers they draw. Without them two seeds play the same.
bool seedSteersPlay(const World& w);

class StateCodec {
public:
    // The layout follows root's objects (the count never changes in play:
    // thrown items come back to the object they were).
    explicit StateCodec(const World& root);

    std::size_t words() const { return totalWords_; }

    void capture(const World& w, std::uint64_t* image) const;
    // The play part alone: enough to hash and compare, not to put back.
    void capturePlay(const World& w, std::uint64_t* image) const;
    // Puts the image back into w, which must hold the same room.
    void apply(const std::uint64_t* image, World& w) const;

    // Of the play part only.
    std::uint64_t hash(const std::uint64_t* image) const;
    // Of the play part with the objects marked in left left out: their own
    // fields, and their cells read as free; and the random seed unless seed.
    std::uint64_t hashWithout(const std::uint64_t* image, const std::array<bool, kMaxObjects + 1>& left,
                              bool seed) const;
    // Whether two images play alike but for the random seed and the
    // monsters (their fields, and the cells they hold, which count as free):
    // nothing but monsters moved from one to the other.
    bool sameButMonsters(const std::uint64_t* a, const std::uint64_t* b) const;

    // The words where child differs from parent, into changed; returns how many.
    std::size_t differences(const std::uint64_t* parent, const std::uint64_t* child, std::uint32_t* changed) const;
    // child's hash from parent's and the words that differ.
    std::uint64_t hashAfter(std::uint64_t parentHash, const std::uint64_t* parent, const std::uint64_t* child,
                            const std::uint32_t* changed, std::size_t count) const;
    // Puts image back into w where w holds the state that differs from it in the changed words.
    void applyChanged(const std::uint64_t* image, const std::uint32_t* changed, std::size_t count, World& w) const;

    // Appends the stored form of image to out.
    void encode(const std::uint64_t* image, std::vector<std::uint64_t>& out) const;
    // The stored form at blob back to a whole image.
    void decode(const std::uint64_t* blob, std::uint64_t* image) const;

private:
    void captureParts(const World& w, std::uint64_t* image, bool looksToo) const;
    void applyGame(const std::uint64_t* image, World& w) const;
    void applyObject(const std::uint64_t* image, int index, World& w) const;
    void applyRulesLooks(const std::uint64_t* image, World& w) const;

    int objectCount_ = 0;
    std::size_t fieldWord_ = 0;    // where the grid starts
    std::size_t objectWord_ = 0;   // where the objects' play fields start
    std::size_t logicWords_ = 0;   // the play part
    std::size_t looksWord_ = 0;    // where the looks start
    std::size_t rulesLooksWord_ = 0;
    std::size_t totalWords_ = 0;
    std::vector<std::uint64_t> root_;
};

}  // namespace zem
