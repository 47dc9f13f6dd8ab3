// Atoms are numbered kind × cells + cell, with two more "cells" for removed
// and carried, so a partition's atoms fit in a short bit set.
#include "solver/novelty_table.h"

#include <algorithm>

#include "base/geometry.h"
#include "playfield/kinds.h"
#include "world/world.h"

namespace zem {

namespace {

// Turns a world into a list of numbered atoms and tells how new that list is within its partition.
// atomsOf writes the list; evaluate finds the partition's run of bits, tests and sets a bit for
// each atom, then does the same for pairs in one hashed table that the partitions share. Atom bits
// grow with each new partition, while the pair table keeps its size. Since evaluate marks what it
// tests, its answers depend on the order of the calls.
constexpr std::uint32_t kRemovedPlace = kFieldColumns * kFieldRows;
constexpr std::uint32_t kCarriedPlace = kRemovedPlace + 1;
// A countdown in steps of 8 (a fuse burning, a monster stunned, a rock
// breaking):
// waiting for it to run out is progress too.
constexpr std::uint32_t kCountdownPlace = kCarriedPlace + 1;
constexpr std::uint32_t kCountdowns = 64;
constexpr std::uint32_t kPlaces = kCountdownPlace + kCountdowns;
// Kinds run from 0 to kKindCount inclusive, hence the + 1; the + 63 rounds up to whole words.
constexpr std::size_t kAtomWords = ((kKindCount + 1) * kPlaces + 63) / 64;

std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::uint32_t placeOf(const MovingObject& o) {
    if (o.column < 0 || o.column >= kFieldColumns || o.row < 0 || o.row >= kFieldRows) return kRemovedPlace;
    return static_cast<std::uint32_t>(o.column * kFieldRows + o.row);
}

}  // namespace

bool hasMonster(const World& w) {
    for (int i = 1; i < w.objects.playerIndex(); ++i) {
        if (!w.objects[i].isRemoved() && hasTrait(w.objects[i].ruleClass, kMonster)) return true;
    }
    return false;
}

int atomsOf(const World& w, std::uint32_t* atoms, MonsterAtoms monsters) {
    const int player = w.objects.playerIndex();
    int count = 0;
    // A kind out of range counts as 0, which keeps the atom inside the partition's bits.
    auto kindOf = [](const MovingObject& o) {
        return static_cast<std::uint32_t>(o.kind >= 0 && o.kind <= kKindCount ? o.kind : 0);
    };
    atoms[count++] = kindOf(w.objects[player]) * kPlaces + placeOf(w.objects[player]);
    for (int i = 1; i < player && count < kMostAtoms; ++i) {
        const MovingObject& o = w.objects[i];
        std::uint32_t place = o.isRemoved() ? kRemovedPlace : placeOf(o);
        if (o.isRemoved()) {
            for (int k = 0; k < w.game.carriedCount; ++k) {
                if (w.game.carried[static_cast<std::size_t>(k)] == i) place = kCarriedPlace;
            }
        }
        // Place 0 stands for anywhere on the field, so a wandering monster keeps one atom until it
        // is gone.
        if (monsters == MonsterAtoms::byPresence && place < kRemovedPlace && hasTrait(o.ruleClass, kMonster)) place = 0;
        atoms[count++] = kindOf(o) * kPlaces + place;
        if (!o.isRemoved() && o.timer > 0 && (o.ruleClass == kClassFuse || o.state != 0) && count < kMostAtoms) {
            // A timer of 20 gives step 2; from 504 on, timers share step 63, so the atom cannot
            // run into the next kind's numbers.
            const auto left = std::min(static_cast<std::uint32_t>(o.timer) / 8, kCountdowns - 1);
            atoms[count++] = kindOf(o) * kPlaces + kCountdownPlace + left;
        }
    }
    return count;
}

NoveltyTable::NoveltyTable(std::size_t pairBytes) {
    // A power of two, so that a mask can pick the slot: 1000 bytes give 64 words and the mask
    // 4095. Even 0 bytes leave one word.
    std::size_t words = 1;
    while (words * 2 * 8 <= pairBytes) words *= 2;
    pairBits_.assign(words, 0);
    pairMask_ = words * 64 - 1;
}

std::size_t NoveltyTable::partitionBytes() { return kAtomWords * 8 + 64; }

std::size_t NoveltyTable::bytes() const {
    return atomBits_.capacity() * 8 + pairBits_.capacity() * 8 + partitions_.size() * 64;
}

int NoveltyTable::evaluate(std::uint64_t partition, const std::uint32_t* atoms, int count,
                           const std::uint64_t* changed) {
    // The size is read before the insertion, so a new partition gets the number of the run
    // appended next.
    auto [it, added] = partitions_.try_emplace(partition, static_cast<std::uint32_t>(partitions_.size()));
    if (added) atomBits_.resize(atomBits_.size() + kAtomWords, 0);
    // Taken after the resize, which may move the words.
    std::uint64_t* bits = atomBits_.data() + std::size_t{it->second} * kAtomWords;
    bool newAtom = false;
    for (int n = 0; n < count; ++n) {
        std::uint64_t& word = bits[atoms[n] / 64];
        const std::uint64_t bit = std::uint64_t{1} << (atoms[n] % 64);
        newAtom = newAtom || (word & bit) == 0;
        word |= bit;
    }
    bool newPair = false;
    auto see = [&](std::uint32_t a, std::uint32_t b) {
        // Ordering the two atoms makes (a, b) and (b, a) one pair; mixing in the partition gives
        // the same pair another slot elsewhere.
        const std::uint64_t slot = mix(partition * 0x100000001b3ull ^ mix((std::uint64_t{std::min(a, b)} << 32) | std::max(a, b))) & pairMask_;
        std::uint64_t& word = pairBits_[slot / 64];
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        newPair = newPair || (word & bit) == 0;
        word |= bit;
    };
    auto isChanged = [&](int n) { return changed == nullptr || ((changed[n / 64] >> (n % 64)) & 1) != 0; };
    for (int n = 0; n < count; ++n) {
        if (!isChanged(n)) continue;
        // Each pair once: with every atom not changed, and with the changed ones after it.
        for (int m = 0; m < count; ++m) {
            // With atoms 0 and 2 of three changed, 0 meets 1 and 2, then 2 meets only 1.
            if (m != n && (m > n || !isChanged(m))) see(atoms[n], atoms[m]);
        }
    }
    return newAtom ? 1 : newPair ? 2 : 3;
}

}  // namespace zem
