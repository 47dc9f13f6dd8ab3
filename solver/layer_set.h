// The children found at one depth of the search, shared by its threads: for
// every hash, the first child in a fixed order (parent, then entry) that
// reached it. Which child a state keeps is then the same whatever the
// threads did first, and a child that has lost already need not be stored.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zem {

class LayerSet {
public:
    // Room for up to capacity different hashes.
    explicit LayerSet(std::size_t capacity);

    // Offers a child; true while it is the first in order for its hash
    // (a later offer may still take its place).
    bool offer(std::uint64_t hash, std::uint64_t order);

    // Whether the child is the one its hash keeps, once all offers are in.
    bool keeps(std::uint64_t hash, std::uint64_t order) const;

    std::size_t bytes() const { return size_ * 2 * sizeof(std::uint64_t); }

    static std::size_t bytesFor(std::size_t capacity);

private:
    static std::uint64_t keyOf(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
    std::size_t slotOf(std::uint64_t key) const;

    std::size_t size_;
    std::size_t mask_;
    std::unique_ptr<std::atomic<std::uint64_t>[]> keys_;    // 0: empty
    std::unique_ptr<std::atomic<std::uint64_t>[]> orders_;  // the lowest order offered
};

}  // namespace zem
