// A room made from fuzzer input, for the targets that play rooms: tiles, a
// target and up to 99 objects placed where they fit, always with exactly one
// Zembrilote. Header-only: each fuzz target is a program of one file.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>

#include "playfield/cell_codes.h"
#include "playfield/kinds.h"
#include "playfield/object_table.h"
#include "playfield/room_record.h"

namespace zem::testing {

inline constexpr char kTiles[] = "123456789CDabcdefghijklmnopqrstuvwxyzEFGHI#$!%";
inline constexpr char kObjects[] = "QPRXYTB@JSZUWV";  // every kind but the Zembrilote

struct RoomBuilder {
    RoomData data;
    std::array<std::array<bool, kRoomRows + 1>, kRoomColumns + 1> taken{};  // cells under an object

    // Places the object written ch with its top-left cell at (c, r) when its
    // footprint lies in the room on free cells; what lay there is cleared.
    bool place(char ch, int c, int r) {
        const int kind = cellCodeOf(static_cast<std::uint8_t>(ch)) - kFirstObjectCode + 1;
        const int size = kindTable()[static_cast<std::size_t>(kind)].width / kCellSize;
        if (c + size - 1 > kRoomColumns || r + size - 1 > kRoomRows) return false;
        for (int dc = 0; dc < size; ++dc)
            for (int dr = 0; dr < size; ++dr)
                if (taken[static_cast<std::size_t>(c + dc)][static_cast<std::size_t>(r + dr)]) return false;
        for (int dc = 0; dc < size; ++dc) {
            for (int dr = 0; dr < size; ++dr) {
                taken[static_cast<std::size_t>(c + dc)][static_cast<std::size_t>(r + dr)] = true;
                data.setGridChar(c + dc, r + dr, '.');
            }
        }
        data.setGridChar(c, r, static_cast<std::uint8_t>(ch));
        return true;
    }

    void tile(char ch, int c, int r) {
        if (!taken[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]) data.setGridChar(c, r, static_cast<std::uint8_t>(ch));
    }
};

inline RoomData fuzzedRoom(FuzzedDataProvider& in) {
    RoomBuilder room;
    for (int r = 1; r <= kRoomRows; ++r)
        for (int c = 1; c <= kRoomColumns; ++c) room.data.setGridChar(c, r, '.');
    room.data.setPattern(in.ConsumeIntegralInRange(0, 13));
    room.data.setBonus(in.ConsumeIntegral<std::uint16_t>());

    // The Zembrilote first, so that it always finds room.
    room.place('L', in.ConsumeIntegralInRange(1, kRoomColumns - 1), in.ConsumeIntegralInRange(1, kRoomRows - 1));
    const int objects = in.ConsumeIntegralInRange(0, kMaxObjects - 1);
    for (int k = 0; k < objects; ++k) {
        const char ch = kObjects[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kObjects - 2)];
        room.place(ch, in.ConsumeIntegralInRange(1, kRoomColumns), in.ConsumeIntegralInRange(1, kRoomRows));
    }
    const int runs = in.ConsumeIntegralInRange(0, 60);
    for (int k = 0; k < runs; ++k) {
        const char ch = kTiles[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kTiles - 2)];
        int c = in.ConsumeIntegralInRange(1, kRoomColumns);
        int r = in.ConsumeIntegralInRange(1, kRoomRows);
        const bool across = in.ConsumeBool();
        for (int n = in.ConsumeIntegralInRange(1, 16); n > 0 && c <= kRoomColumns && r <= kRoomRows; --n) {
            room.tile(ch, c, r);
            (across ? c : r) += 1;
        }
    }
    if (in.ConsumeBool()) room.tile('A', in.ConsumeIntegralInRange(1, kRoomColumns), in.ConsumeIntegralInRange(1, kRoomRows));
    storeRoomCheck(room.data);
    return room.data;
}

}  // namespace zem::testing
