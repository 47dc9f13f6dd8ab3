// What the novelty search has seen: a state is novel when it puts an atom
// (an object of some kind, or the Zembrilote, in a cell, removed or carried;
// an object's countdown at some point)
// where no state of its partition did before, or failing that two atoms
// together. Partitions group states that are equally far along (the pot's
// distance, the objects gone and carried), so that progress starts a fresh
// count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zem {

struct World;

inline constexpr int kMostAtoms = 202;  // two for each object at most
inline constexpr int kAtomMaskWords = 4;  // a bit for each

// How a monster counts: by its cell, or only as there or gone. By cell,
// waiting for a monster to come is novel; but every wander is too, which
// can drown out what the Zembrilote does.
enum class MonsterAtoms { byCell, byPresence };

// The atoms of w into atoms (kMostAtoms room), the Zembrilote's first;
// returns how many.
int atomsOf(const World& w, std::uint32_t* atoms, MonsterAtoms monsters = MonsterAtoms::byCell);

// Whether w has a monster left, whose atoms the choice above changes.
bool hasMonster(const World& w);

class NoveltyTable {
public:
    // pairBytes: the size of the table of pairs, which is hashed (two pairs
    // may share a bit: one of them then looks seen).
    explicit NoveltyTable(std::size_t pairBytes);

    // 1 when an atom is new to the partition, 2 when only a pair is, 3
    // when neither; every atom and pair is seen from then on. changed: when
    // not null, the state's parent was of the same partition and differs
    // from it only in the atoms whose bits (by place in atoms) are set, so
    // only pairs with one of those can be new.
    int evaluate(std::uint64_t partition, const std::uint32_t* atoms, int count, const std::uint64_t* changed);

    std::size_t bytes() const;
    // What a partition not seen yet adds.
    static std::size_t partitionBytes();

private:
    std::unordered_map<std::uint64_t, std::uint32_t> partitions_;
    std::vector<std::uint64_t> atomBits_;  // a run of words for each partition
    std::vector<std::uint64_t> pairBits_;
    std::uint64_t pairMask_ = 0;
};

}  // namespace zem
