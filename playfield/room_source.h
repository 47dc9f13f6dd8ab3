// The room source text: the readable form in which rooms are authored and
// shown. A file holds one or more rooms separated by a line "---":
//
//   name: The first pot        (UTF-8; must fit Latin-1, at most 255 bytes)
//   bonus: 300                 (0..65535)
//   pattern: 2                 (background 0..13)
//   solution: L*4 J N*10 T     (optional; step codes with repeat counts)
//   grid:
//   ...28 lines of 42 characters from the room character table, "." empty
//
// Blank lines, and lines starting with "#" before the grid, may stand
// between the keys; after the grid only blank lines may follow.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "playfield/room_record.h"

namespace zem {

struct RoomSource {
    std::string name;                // UTF-8
    RoomData data;                   // grid, pattern and bonus; check value stored
    std::vector<std::uint8_t> steps;  // solution step codes; empty = no solution
    int line = 0;                    // source line of the room's first key
};

// Parses every room of a source text. On an error, message is
// "FILE:LINE: what" and the result is false.
bool parseRoomSources(std::string_view text, std::string_view fileName, std::vector<RoomSource>& rooms,
                      std::string& message);

// STEPS: blank-separated H J K L (moves), T (throw), N (no command), Q,
// p..t (speeds), each with an optional "*COUNT". At most 10000 steps.
bool parseSteps(std::string_view text, std::vector<std::uint8_t>& steps, std::string& message);

// The notation of one step code, or "" when the notation has no letter for it.
std::string_view stepNotation(std::uint8_t code);

// Runs of equal codes are written with a count ("L*4"). Codes the notation
// cannot write are written as "N" and counted in unwritable.
std::string formatSteps(std::span<const std::uint8_t> steps, int* unwritable = nullptr);

std::string formatRoomSource(const RoomSource& room);

// The record that build writes: name, room data, packed solution, all other
// bytes zero. False when the solution does not fit the packed field.
bool makeRoomRecord(const RoomSource& room, RoomRecord& record, std::string& message);

// A record read back as source, for show. Every piece of the record the
// source cannot carry (bytes the format leaves unused, a stale check value,
// characters outside the table, an odd packed form) adds a line to notes.
RoomSource roomSourceFromRecord(const RoomRecord& record, std::vector<std::string>& notes);

// The steps of a record's stored solution, unpacked with the replay guards.
// cut is set when the stored form was damaged or too long.
std::vector<std::uint8_t> storedSolutionSteps(const RoomRecord& record, bool* cut = nullptr);

}  // namespace zem
