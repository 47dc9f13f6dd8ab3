// The hashes of every state the search has reached: open addressing on
// 64-bit keys. Lookups may run on many threads at once while nothing is
// inserted; inserts run on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zem {

class VisitedSet {
public:
    VisitedSet();

    bool contains(std::uint64_t hash) const;
    // False when the hash was there already.
    bool insert(std::uint64_t hash);

    std::size_t size() const { return count_; }
    std::size_t bytes() const { return slots_.size() * sizeof(std::uint64_t); }
    // What the table would take after growing for count more entries.
    std::size_t bytesAfter(std::size_t more) const;

private:
    static std::uint64_t keyOf(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
    void grow();

    std::vector<std::uint64_t> slots_;  // 0: empty
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace zem
