// Small helpers for tests that build rooms: a room data block written cell by
// cell, and a fatal-error handler that throws so a test can read the text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "playfield/room_record.h"
#include "shell/fatal_error.h"

namespace zem::test {

struct FatalStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Installs the throwing handler for the life of the object.
class CatchFatal {
public:
    CatchFatal() : previous_(setFatalErrorHandler(&CatchFatal::thrower)) {}
    ~CatchFatal() { setFatalErrorHandler(previous_); }
    CatchFatal(const CatchFatal&) = delete;
    CatchFatal& operator=(const CatchFatal&) = delete;

private:
    static void thrower(const std::string& text) { throw FatalStop(text); }
    FatalErrorHandler previous_;
};

// The text of the fatal stop that f ends in, or "" when it returns.
template <typename F>
std::string fatalTextOf(F&& f) {
    CatchFatal guard;
    try {
        f();
    } catch (const FatalStop& stop) {
        return stop.what();
    }
    return {};
}

// A room of "." everywhere, with the check value stored.
inline RoomData emptyRoom() {
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r)
        for (int c = 1; c <= kRoomColumns; ++c) data.setGridChar(c, r, '.');
    storeRoomCheck(data);
    return data;
}

// Writes text into the grid from (column, row) on to the right, then
// stores a fresh check value.
inline void put(RoomData& data, int column, int row, std::string_view text) {
    for (char ch : text) data.setGridChar(column++, row, static_cast<std::uint8_t>(ch));
    storeRoomCheck(data);
}

}  // namespace zem::test
