// Open addressing with linear probing; kept at most half full.
#include "solver/visited_set.h"

namespace zem {

// Keeps each hash as a bare key in a table whose size stays a power of two, so masking a key gives
// its first slot. insert grows the table before it probes, which leaves empty slots to end a
// search.
VisitedSet::VisitedSet() : slots_(1u << 16, 0), mask_((1u << 16) - 1) {}

bool VisitedSet::contains(std::uint64_t hash) const {
    const std::uint64_t key = keyOf(hash);
    for (std::size_t i = key & mask_;; i = (i + 1) & mask_) {
        if (slots_[i] == key) return true;
        if (slots_[i] == 0) return false;
    }
}

bool VisitedSet::insert(std::uint64_t hash) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t key = keyOf(hash);
    for (std::size_t i = key & mask_;; i = (i + 1) & mask_) {
        if (slots_[i] == key) return false;
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++count_;
            return true;
        }
    }
}

// With 65536 slots, 30000 keys and 10000 more, 80000 exceeds 65536, so the answer is 131072 slots
// of eight bytes.
std::size_t VisitedSet::bytesAfter(std::size_t more) const {
    std::size_t n = slots_.size();
    while ((count_ + more) * 2 > n) n *= 2;
    return n * sizeof(std::uint64_t);
}

void VisitedSet::grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const std::uint64_t key : old) {
        if (key == 0) continue;
        std::size_t i = key & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
        // The old keys are distinct, so none needs comparing.
        slots_[i] = key;
    }
}

}  // namespace zem
