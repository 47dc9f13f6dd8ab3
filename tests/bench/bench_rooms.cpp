// The crowded room and the counting allocator; see bench_rooms.h.
#include "tests/bench/bench_rooms.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Replacing the global pair with malloc and free is what the language allows;
// GCC takes the free inside operator delete for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zem {

long long allocationCount() { return gAllocations.load(std::memory_order_relaxed); }

RoomData crowdedRoom() {
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const bool wall = r == 1 || r == kRoomRows || c == 1 || c == kRoomColumns || ((r - 1) % 3 == 0 && c % 6 < 3);
            data.setGridChar(c, r, wall ? '4' : '.');
        }
    }
    // Eleven objects to a lane, twelve in the last one with the player at its end: 100.
    const char pattern[] = "ZSUWVZSBRZS";
    for (int lane = 0; lane < 9; ++lane) {
        const int row = 2 + lane * 3;
        const int count = lane == 8 ? 12 : 11;
        for (int k = 0; k < count; ++k) {
            const int column = 2 + (k * 38) / (count - 1);
            const char ch = lane == 8 && k == count - 1 ? 'L' : pattern[(k + lane) % 11];
            data.setGridChar(column, row, static_cast<std::uint8_t>(ch));
        }
    }
    storeRoomCheck(data);
    return data;
}

}  // namespace zem
