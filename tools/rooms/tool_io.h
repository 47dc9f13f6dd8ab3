// What the commands share: exit codes, messages and opening room files with
// a clear message for every kind of bad input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "playfield/room_file.h"
#include "base/text_file.h"

namespace zem::rooms {

// Exit codes: a fault found in a file (or a file that cannot be read or
// written), and a command line that is wrong in itself.
inline constexpr int kExitFault = 1;
inline constexpr int kExitUsage = 2;

// Print "zembrilote-rooms: TEXT" to standard error; fail returns 1 and
// usageError returns 2.
int fail(const std::string& text);
int usageError(const std::string& text);
// Prints "zembrilote-rooms: warning: TEXT" to standard error.
void warn(const std::string& text);

// Whether two paths name one file (through links or another spelling);
// a path that does not exist yet names no other file.
bool sameFile(const std::string& a, const std::string& b);

// Text from the command line or a file, for a message: control bytes (C0,
// DEL and the UTF-8 forms of C1) are shown as \xNN, so a crafted input
// cannot send escape codes to the terminal.
std::string printableText(std::string_view text);

// 0 when text is a room number in form (a decimal number); else the usage
// error, said. Whether the file holds that room is parseRoomNumber's part.
int roomNumberUsage(std::string_view text);

// Opens a room file for reading. False, after printing why, when it is
// missing, a directory or holds no whole record.
bool openForReading(RoomFile& file, const std::string& path);

// The message for a partial last record, or "" when there is none.
std::string partialRecordMessage(const RoomFile& file);

// A room's name for one line of output: control characters become "?".
std::string printableName(const RoomRecord& record);

// What setUpRoom would stop the program for, said as a message instead:
// false, with why, when the room cannot be played.
bool roomPlayable(const RoomData& data, std::string& why);

// An int written in decimal, the whole of text; false when text holds
// anything else or the number does not fit.
bool parseNumber(std::string_view text, int& n);

// A random seed: a decimal number 0..4294967295, the whole of text.
bool parseSeed(std::string_view text, std::uint32_t& seed);

// A number of seconds, "2" or "0.5", the whole of text; false otherwise or when not above 0.
bool parseSeconds(std::string_view text, double& seconds);

// Room number 1..count from text; false, after printing why, otherwise (a
// fault: exit code 1).
bool parseRoomNumber(std::string_view text, const RoomFile& file, int& number);

// Opens the room file at path for reading and reads the room numbered by
// numberText; false, after printing why, when either is bad.
bool readNumberedRoom(const std::string& path, std::string_view numberText, RoomFile& file, int& number,
                      RoomRecord& record);

// As readNumberedRoom, and the room must be one the game can play (the
// commands that play it say why it is not, naming the room).
bool readPlayableRoom(const std::string& path, std::string_view numberText, RoomFile& file, int& number,
                      RoomRecord& record);

}  // namespace zem::rooms
