// Lock-free insert-only open addressing: a slot's key is claimed once by
// compare-and-swap; its order only ever goes down.
#include "solver/layer_set.h"

#include <limits>

namespace zem {

namespace {

// Keeps the lowest order offered for each key in a fixed table that several threads can fill at
// once. offer claims a slot and lowers its order; keeps then tells whether a given order is the
// one that remained, which is final only when the offers are over. The size is a power of two so
// that a mask can wrap the probes: capacity 1000 gives 2048 slots.
std::size_t slotsFor(std::size_t capacity) {
    std::size_t n = 1024;
    while (n < capacity * 2) n *= 2;
    return n;
}

}  // namespace

LayerSet::LayerSet(std::size_t capacity)
    : size_(slotsFor(capacity)),
      mask_(size_ - 1),
      keys_(new std::atomic<std::uint64_t>[size_]),
      orders_(new std::atomic<std::uint64_t>[size_]) {
    for (std::size_t i = 0; i < size_; ++i) {
        keys_[i].store(0, std::memory_order_relaxed);
        // The maximum stands for no order yet, so any lower one replaces it.
        orders_[i].store(std::numeric_limits<std::uint64_t>::max(), std::memory_order_relaxed);
    }
}

std::size_t LayerSet::bytesFor(std::size_t capacity) { return slotsFor(capacity) * 2 * sizeof(std::uint64_t); }

std::size_t LayerSet::slotOf(std::uint64_t key) const {
    for (std::size_t i = key & mask_;; i = (i + 1) & mask_) {
        const std::uint64_t k = keys_[i].load(std::memory_order_acquire);
        if (k == key) return i;
        // Keys are never removed, so a free slot ends the search; size_ means not found.
        if (k == 0) return size_;
    }
}

bool LayerSet::offer(std::uint64_t hash, std::uint64_t order) {
    const std::uint64_t key = keyOf(hash);
    std::size_t i = key & mask_;
    for (;; i = (i + 1) & mask_) {
        std::uint64_t k = keys_[i].load(std::memory_order_acquire);
        // If another thread claims the slot first, the failed exchange loads its key into k, and
        // the next test still recognises an equal key.
        if (k == 0 && keys_[i].compare_exchange_strong(k, key, std::memory_order_acq_rel)) break;
        if (k == key) break;
    }
    std::uint64_t seen = orders_[i].load(std::memory_order_relaxed);
    while (order < seen) {
        // A failed exchange refreshes seen, so the loop stops once an equal or lower order is
        // there.
        if (orders_[i].compare_exchange_weak(seen, order, std::memory_order_relaxed)) return true;
    }
    return false;
}

bool LayerSet::keeps(std::uint64_t hash, std::uint64_t order) const {
    const std::size_t i = slotOf(keyOf(hash));
    return i < size_ && orders_[i].load(std::memory_order_relaxed) == order;
}

}  // namespace zem
