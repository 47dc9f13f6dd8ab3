// Shared helpers of the room tool's commands.
#include "tools/rooms/tool_io.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "base/latin1.h"
#include "playfield/object_table.h"
#include "playfield/room_check.h"

namespace zem::rooms {

// Turns bad input into a printed reason and a result the commands can act on. The bool helpers
// that open or read rooms print through fail and return false, so a caller need only stop; the
// plain parsers and roomPlayable print nothing. readPlayableRoom builds on readNumberedRoom, which
// opens the file before checking the number, because the valid range comes from the file's record
// count.
int fail(const std::string& text) {
    // Messages echo file names, keys and arguments; none may steer the terminal.
    std::string shown;
    // Each line is escaped separately and its newline put back, since printableText would show a
    // newline as \x0a.
    std::size_t from = 0;
    for (std::size_t nl = text.find('\n');; nl = text.find('\n', from)) {
        shown += printableText(std::string_view(text).substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) break;
        shown += '\n';
        from = nl + 1;
    }
    std::fprintf(stderr, "zembrilote-rooms: %s\n", shown.c_str());
    return kExitFault;
}

// The whole text is escaped, newlines too, so a warning stays on one line.
void warn(const std::string& text) {
    std::fprintf(stderr, "zembrilote-rooms: warning: %s\n", printableText(text).c_str());
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Compares the files on disk, so links count; it fails when a path does not exist, and the
    // spellings are compared instead.
    if (std::filesystem::equivalent(a, b, ec)) return true;
    // Resolves the part of the path that exists and normalizes the rest, so two spellings of a
    // file not yet created still match.
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return false;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

std::string printableText(std::string_view text) {
    std::string out;
    auto escape = [&out](unsigned char b) {
        static const char digits[] = "0123456789abcdef";
        out += "\\x";
        // High half first: byte 27 gives digits 1 and b, shown as \x1b.
        out += digits[b >> 4];
        out += digits[b & 15];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Zero at the end of the text, so a final 0xC2 is not taken for a pair.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (b < 32 || b == 127) {
            escape(b);
        } else if (b == 0xC2 && next >= 0x80 && next < 0xA0) {  // C1 in UTF-8
            escape(b);
            escape(next);
            // The second byte is already shown; without this step it would also be copied raw.
            ++i;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

int usageError(const std::string& text) {
    // fail's own result is dropped, because a wrong command line exits with 2, not 1.
    fail(text);
    return kExitUsage;
}

int roomNumberUsage(std::string_view text) {
    int n = 0;
    // Only the form counts here: "0" passes and is refused later by parseRoomNumber, while "12x"
    // is a usage error.
    if (parseNumber(text, n)) return 0;
    return usageError("room number \"" + std::string(text) + "\" is not a number");
}

bool openForReading(RoomFile& file, const std::string& path) {
    std::string error;
    if (!file.open(path, RoomFile::Mode::ReadOnly, &error)) {
        fail(error);
        return false;
    }
    // The file opened but has no whole record; 100 bytes would be reported as "100 of 2556 bytes".
    if (file.recordCount() == 0) {
        fail(path + (file.trailingBytes() == 0 ? ": is empty, not a room file"
                                               : ": is shorter than one room record (" +
                                                     std::to_string(file.trailingBytes()) + " of 2556 bytes)"));
        return false;
    }
    return true;
}

std::string partialRecordMessage(const RoomFile& file) {
    if (file.trailingBytes() == 0) return {};
    return file.path() + ": the last " + std::to_string(file.trailingBytes()) +
           " bytes are a partial record, not a room";
}

std::string printableName(const RoomRecord& record) {
    // Control characters, C1 included, could steer the terminal.
    std::vector<std::uint8_t> bytes(record.nameBytes().begin(), record.nameBytes().end());
    // Runs before the conversion, while a C1 character is still one byte, so each control
    // character becomes exactly one "?".
    for (std::uint8_t& b : bytes) {
        if (b < 32 || (b >= 127 && b < 160)) b = '?';
    }
    return latin1ToUtf8(bytes);
}

bool roomPlayable(const RoomData& data, std::string& why) {
    // Checked first, since counts taken from damaged data would mean nothing.
    if (!roomCheckMatches(data)) {
        why = "the room data does not match its check value";
        return false;
    }
    const RoomCounts counts = countRoom(data);
    // Exactly kMaxObjects is allowed, as in insertObject.
    if (counts.objects > kMaxObjects) {
        why = "more than " + std::to_string(kMaxObjects) + " moving objects";
        return false;
    }
    if (counts.players != 1) {
        why = "there should be one Zembrilote in a room, not " + std::to_string(counts.players);
        return false;
    }
    return true;
}

bool parseNumber(std::string_view text, int& n) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end test refuses "12x", but n has already become 12 by then, so callers must not use n
    // after false.
    return ec == std::errc{} && end == text.data() + text.size();
}

bool parseSeed(std::string_view text, std::uint32_t& seed) {
    std::uint32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // seed is assigned only after this test, so a refused text leaves it unchanged.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty() || text[0] == '-') return false;
    seed = n;
    return true;
}

bool parseSeconds(std::string_view text, double& seconds) {
    double s = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s, std::chars_format::fixed);
    // The fixed format stops at the "e" of "1e3", which fails the end test. Written as !(s > 0) so
    // that NaN is refused too.
    if (ec != std::errc{} || end != text.data() + text.size() || !(s > 0)) return false;
    seconds = s;
    return true;
}

bool parseRoomNumber(std::string_view text, const RoomFile& file, int& number) {
    int n = 0;
    if (!parseNumber(text, n) || n < 1 || n > file.recordCount()) {
        fail("room number \"" + std::string(text) + "\": " + file.path() + " holds rooms 1.." +
             std::to_string(file.recordCount()));
        return false;
    }
    number = n;
    return true;
}

bool readNumberedRoom(const std::string& path, std::string_view numberText, RoomFile& file, int& number,
                      RoomRecord& record) {
    if (!openForReading(file, path) || !parseRoomNumber(numberText, file, number)) return false;
    // Rooms count from 1 and records from 0: room 1 is record 0.
    file.readRecord(number - 1, record);
    return true;
}

bool readPlayableRoom(const std::string& path, std::string_view numberText, RoomFile& file, int& number,
                      RoomRecord& record) {
    if (!readNumberedRoom(path, numberText, file, number, record)) return false;
    std::string why;
    // roomPlayable only hands back the reason; the room number is added below.
    if (roomPlayable(record.roomData(), why)) return true;
    fail("room " + std::to_string(number) + ": " + why);
    return false;
}

}  // namespace zem::rooms
