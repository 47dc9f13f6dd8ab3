// Parsing and formatting of room source text, and the conversion between a
// parsed room and its record.
#include "playfield/room_source.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "playfield/cell_codes.h"
#include "base/geometry.h"
#include "base/latin1.h"
#include "playfield/solution_packing.h"

namespace zem {

namespace {

// Turns room source text into RoomSource values, those into records, and both steps back again.
// parseRoomSources cuts the text into lines, reads the keys and grid of each room and has
// parseSteps read its solution; makeRoomRecord then lays out the bytes, and roomSourceFromRecord
// takes a record apart with the help of storedSolutionSteps. Both directions share the step letter
// table and the grid character test, so what is shown uses the same letters that parsing accepts.
// Nothing is kept between calls: errors come back as false with a message, and oddities of a
// stored record as notes.
constexpr int kMaxBonus = 0xFFFF;

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The whole trimmed item must be one decimal number: "12x" fails because from_chars stops before
// its end, and "+5" fails because from_chars takes no plus sign. out changes only on success.
bool parseNumber(std::string_view s, int low, int high, int& out) {
    s = trim(s);
    if (s.empty()) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// Bytes of 128 and above are refused before cellCodeOf is asked, and "." passes without a look at
// the table.
bool isGridChar(char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return ch == '.' || (b < 128 && cellCodeOf(b) != 0);
}

struct StepLetter {
    char letter;
    std::uint8_t code;
};
// Case matters: "Q" is code 81 while "q" is 113. stepNotation hands out views into this table, so
// it must keep static storage.
constexpr std::array<StepLetter, 12> kStepLetters{{{'H', kStepLeft},
                                                   {'J', kStepDown},
                                                   {'K', kStepUp},
                                                   {'L', kStepRight},
                                                   {'T', kStepThrow},
                                                   {'N', kStepNone},
                                                   {'Q', kStepQuit},
                                                   {'p', 112},
                                                   {'q', 113},
                                                   {'r', 114},
                                                   {'s', 115},
                                                   {'t', 116}}};

// Splits text into lines without their line ends: LF, CR LF, or a CR alone
// (as old Mac editors end lines), so that no line ever holds a CR.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // A CR LF pair counts as one line end; taken singly it would add an empty line and shift
        // the line numbers in messages. In "a\r\nb" the break is at 1 and the next line starts at
        // 3.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

}  // namespace

// The result points at the letter inside the table, so it outlives the call but is not
// zero-terminated.
std::string_view stepNotation(std::uint8_t code) {
    for (const StepLetter& s : kStepLetters) {
        if (s.code == code) return std::string_view(&s.letter, 1);
    }
    return {};
}

// Empty or blank text succeeds with no steps. On failure, steps still holds the items read before
// the bad one.
bool parseSteps(std::string_view text, std::vector<std::uint8_t>& steps, std::string& message) {
    steps.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        const std::string_view item = text.substr(i, end - i);
        i = end;
        // Only the first character is looked up here, so "LL" finds L and is then refused below
        // for lacking the "*".
        const auto letter = std::find_if(kStepLetters.begin(), kStepLetters.end(),
                                         [&](const StepLetter& s) { return s.letter == item[0]; });
        if (letter == kStepLetters.end()) {
            message = "unknown step \"" + std::string(item) + "\" (steps are H J K L T N Q p q r s t)";
            return false;
        }
        int count = 1;
        if (item.size() > 1) {
            // "L*" fails on the empty number and "L*0" on the lower limit 1. The upper limit is
            // left wide so that a number such as 20000 gets the clearer message below.
            if (item[1] != '*' || !parseNumber(item.substr(2), 1, std::numeric_limits<int>::max(), count)) {
                message = "bad step \"" + std::string(item) + "\" (write a repeat as L*4)";
                return false;
            }
            if (count > kMaxSolutionSteps) {
                message = "bad step \"" + std::string(item) + "\": a repeat is at most " +
                          std::to_string(kMaxSolutionSteps);
                return false;
            }
        }
        // Tested before the insert, so steps never grows past the limit: with 9998 steps read,
        // "L*4" would make 10002 and is refused. Both parts are at most 10000 here, so the sum
        // cannot overflow.
        if (steps.size() + static_cast<std::size_t>(count) > static_cast<std::size_t>(kMaxSolutionSteps)) {
            message = "more than " + std::to_string(kMaxSolutionSteps) + " solution steps";
            return false;
        }
        steps.insert(steps.end(), static_cast<std::size_t>(count), letter->code);
    }
    return true;
}

// Each pass takes one run, i to k, of equal codes: 76 76 76 76 74 becomes "L*4 J".
std::string formatSteps(std::span<const std::uint8_t> steps, int* unwritable) {
    std::string out;
    int unknown = 0;
    std::size_t i = 0;
    while (i < steps.size()) {
        std::size_t k = i + 1;
        while (k < steps.size() && steps[k] == steps[i]) ++k;
        std::string_view letter = stepNotation(steps[i]);
        if (letter.empty()) {
            letter = "N";
            // Counted in steps, not runs: codes 5 5 6 give "N*2 N" and add 3. In the text they
            // can't be told from real no-command steps.
            unknown += static_cast<int>(k - i);
        }
        if (!out.empty()) out += ' ';
        out += letter;
        if (k - i > 1) out += "*" + std::to_string(k - i);
        i = k;
    }
    if (unwritable) *unwritable = unknown;
    return out;
}

// The line index n runs through the whole text and is shared by all stages below. After a failure,
// rooms may still hold the rooms before the bad one, so callers must go by the result.
bool parseRoomSources(std::string_view text, std::string_view fileName, std::vector<RoomSource>& rooms,
                      std::string& message) {
    rooms.clear();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark some editors write
    const std::vector<std::string_view> lines = splitLines(text);
    // Takes a zero-based index and shows it counted from one. It returns false so that callers can
    // report and leave in one statement.
    auto fail = [&](std::size_t index, const std::string& what) {
        message = std::string(fileName) + ":" + std::to_string(index + 1) + ": " + what;
        return false;
    };

    std::size_t n = 0;
    while (true) {
        // Skip blank lines and comments before a room (or the end).
        while (n < lines.size() && (trim(lines[n]).empty() || lines[n].starts_with("#"))) ++n;
        if (n >= lines.size()) break;

        RoomSource room;
        room.line = static_cast<int>(n + 1);
        bool haveName = false, haveBonus = false, havePattern = false, haveSolution = false;
        bool haveGrid = false;
        int bonus = 0;
        int pattern = 0;
        // Keys may come in any order; "grid:" ends the loop, as does the end of the text. A
        // comment needs its "#" in the first column here.
        for (; n < lines.size(); ++n) {
            const std::string_view line = lines[n];
            if (trim(line).empty() || line.starts_with("#")) continue;
            if (trim(line) == "---") return fail(n, "\"---\" before the room's grid");
            // Split at the first colon only, so "name: Part 2: Pots" keeps "Part 2: Pots" as its
            // value.
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) return fail(n, "expected \"key: value\", found \"" + std::string(line) + "\"");
            const std::string_view key = trim(line.substr(0, colon));
            const std::string_view value = trim(line.substr(colon + 1));
            auto once = [&](bool& seen) {
                if (seen) return fail(n, "\"" + std::string(key) + "\" given twice");
                seen = true;
                return true;
            };
            if (key == "name") {
                if (!once(haveName)) return false;
                std::string latin1;
                // The conversion serves only to check the name and measure it as the record stores
                // it, one byte per character; the UTF-8 form is what the room keeps.
                if (!utf8ToLatin1(value, latin1)) return fail(n, "the name must be UTF-8 text within Latin-1");
                if (latin1.size() > static_cast<std::size_t>(kRoomNameMax))
                    return fail(n, "the name is longer than 255 characters");
                room.name = std::string(value);
            } else if (key == "bonus") {
                if (!once(haveBonus)) return false;
                if (!parseNumber(value, 0, kMaxBonus, bonus)) return fail(n, "bonus must be a number 0..65535");
            } else if (key == "pattern") {
                if (!once(havePattern)) return false;
                if (!parseNumber(value, 0, kMaxPattern, pattern)) return fail(n, "pattern must be a number 0..13");
            } else if (key == "solution") {
                if (!once(haveSolution)) return false;
                std::string why;
                if (!parseSteps(value, room.steps, why)) return fail(n, why);
                // A trial packing into a scratch buffer, so that a solution that is too long is
                // reported at its own line. makeRoomRecord packs again for the record.
                std::array<std::uint8_t, kPackedSolutionSize> packed{};
                if (!room.steps.empty()) {
                    const PackResult r = packSolution(room.steps, packed);
                    // Fewer steps packed than given means the field filled up. The packer's loop
                    // stops at byte 1019, so 1020 steps alternating L and J, one byte each, report
                    // 1019 of 1020.
                    if (r.stepsPacked != static_cast<std::int32_t>(room.steps.size()))
                        return fail(n, "the solution does not fit in 1020 packed bytes (" +
                                           std::to_string(r.stepsPacked) + " of " +
                                           std::to_string(room.steps.size()) + " steps fit)");
                }
            } else if (key == "grid") {
                if (!value.empty()) return fail(n, "nothing may follow \"grid:\" on its line");
                haveGrid = true;
                // Leaves n on the first grid row, since the break skips the loop's own increment.
                ++n;
                break;
            } else {
                return fail(n, "unknown key \"" + std::string(key) + "\"");
            }
        }
        // The text ran out, so the last line is named. There is at least one, as a room only
        // starts at a line that is neither blank nor a comment.
        if (!haveGrid) return fail(lines.size() - 1, "the room has no \"grid:\"");
        // n is already one past "grid:", and missing keys are reported at that line.
        const std::size_t gridStart = n - 1;
        if (!haveName) return fail(gridStart, "the room has no \"name:\"");
        if (!haveBonus) return fail(gridStart, "the room has no \"bonus:\"");
        if (!havePattern) return fail(gridStart, "the room has no \"pattern:\"");

        // Rows are taken line by line with no skipping: from here a leading "#" is a room
        // character to be tested, not a comment.
        for (int r = 1; r <= kRoomRows; ++r, ++n) {
            if (n >= lines.size()) return fail(lines.size() - 1, "the grid has " + std::to_string(r - 1) + " rows, not 28");
            // Only trailing blanks are dropped. Leading ones stay and count as columns, since
            // removing them would shift the row.
            std::string_view row = lines[n];
            while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.remove_suffix(1);
            if (row == "---") return fail(n, "the grid has " + std::to_string(r - 1) + " rows, not 28");
            // Counted in characters, as the designer sees them, not in UTF-8 bytes.
            std::size_t characters = 0;
            // The column, counted from one, of the first character outside ASCII; 0 means none.
            std::size_t firstWide = 0;
            for (std::size_t k = 0; k < row.size(); ++k) {
                const auto b = static_cast<unsigned char>(row[k]);
                // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte
                // letter counts as one character.
                if ((b & 0xC0) == 0x80) continue;
                ++characters;
                if (b >= 0x80 && firstWide == 0) firstWide = characters;
            }
            // Must come before the loop below: 42 characters need at least 42 bytes, so its index
            // stays inside the row.
            if (characters != static_cast<std::size_t>(kRoomColumns))
                return fail(n, "grid row " + std::to_string(r) + " has " + std::to_string(characters) +
                                   " characters, not 42");
            if (firstWide != 0)
                return fail(n, "column " + std::to_string(firstWide) +
                                   ": a letter outside ASCII is not a room character (\".\" is an empty cell)");
            for (int c = 1; c <= kRoomColumns; ++c) {
                const char ch = row[static_cast<std::size_t>(c - 1)];
                if (!isGridChar(ch)) {
                    const auto b = static_cast<unsigned char>(ch);
                    // Bytes that don't print are given by number, so a tab shows as "byte 9".
                    const std::string shown = b >= 32 && b < 127 ? "\"" + std::string(1, ch) + "\""
                                                                  : "byte " + std::to_string(b);
                    return fail(n, "column " + std::to_string(c) + ": " + shown +
                                       " is not a room character (\".\" is an empty cell)");
                }
                room.data.setGridChar(c, r, static_cast<std::uint8_t>(ch));
            }
        }
        // After the grid: the end, or "---" and the next room. A comment here
        // could hide a 29th row (rows may start with "#"), so none is taken.
        while (n < lines.size() && trim(lines[n]).empty()) ++n;
        if (n < lines.size()) {
            // A "---" after the last room is accepted: the skipping at the top then finds no more
            // lines and ends the loop.
            if (trim(lines[n]) != "---") return fail(n, "the grid has more than 28 rows (or \"---\" is missing)");
            ++n;
        }
        room.data.setBonus(bonus);
        room.data.setPattern(pattern);
        // Stored last, because the check value covers the grid, bonus and pattern bytes; a later
        // change to any of them would make it stale.
        storeRoomCheck(room.data);
        rooms.push_back(std::move(room));
    }
    // Reached with no rooms when the text is empty or holds only blank lines and comments.
    if (rooms.empty()) {
        message = std::string(fileName) + ": holds no room";
        return false;
    }
    return true;
}

// Writes one room without a "---", which the caller must add between rooms. Grid bytes go out as
// they stand, so the data must already hold room characters, as parseRoomSources and
// roomSourceFromRecord leave it.
std::string formatRoomSource(const RoomSource& room) {
    std::string out;
    out += "name: " + room.name + "\n";
    out += "bonus: " + std::to_string(room.data.bonus()) + "\n";
    out += "pattern: " + std::to_string(room.data.pattern()) + "\n";
    if (!room.steps.empty()) out += "solution: " + formatSteps(room.steps) + "\n";
    out += "grid:\n";
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) out += static_cast<char>(room.data.gridChar(c, r));
        out += '\n';
    }
    return out;
}

// Starting from a zeroed record keeps every byte not set below at zero. On failure the record may
// be partly filled and must not be used.
bool makeRoomRecord(const RoomSource& room, RoomRecord& record, std::string& message) {
    record = RoomRecord{};
    if (!record.setName(room.name)) {
        message = "the name \"" + room.name + "\" does not fit Latin-1 in 255 bytes";
        return false;
    }
    // Worked on as a copy because room is const; the check value is computed anew in case the data
    // changed after parsing.
    RoomData data = room.data;
    storeRoomCheck(data);
    record.setRoomData(data);
    if (!room.steps.empty()) {
        const PackResult r = packSolution(room.steps, record.solutionData());
        if (r.stepsPacked != static_cast<std::int32_t>(room.steps.size())) {
            message = "the solution of \"" + room.name + "\" does not fit in 1020 packed bytes";
            return false;
        }
        // Set only once all steps are packed. Without a solution the length stays 0, which
        // unpackSolution reads as none.
        record.setSolutionLength(static_cast<std::int16_t>(r.packedLength));
    }
    return true;
}

std::vector<std::uint8_t> storedSolutionSteps(const RoomRecord& record, bool* cut) {
    // unpackSolution needs a buffer of exactly kMaxSolutionSteps entries, so the vector starts at
    // full size and shrinks to the count written.
    std::vector<std::uint8_t> steps(static_cast<std::size_t>(kMaxSolutionSteps));
    const UnpackResult r = unpackSolution(record.solutionData(), record.solutionLength(),
                                          std::span<std::uint8_t, kMaxSolutionSteps>(steps.data(), steps.size()));
    steps.resize(static_cast<std::size_t>(r.stepCount));
    if (cut) *cut = r.cut;
    return steps;
}

// Has no failure result: whatever the source can't carry is replaced or dropped and described in
// notes, which is added to, not cleared.
RoomSource roomSourceFromRecord(const RoomRecord& record, std::vector<std::string>& notes) {
    RoomSource room;
    auto note = [&](const std::string& text) { notes.push_back(text); };

    // Name: the source holds one line of text without surrounding blanks.
    std::string name = record.name();
    int controls = 0;
    // A line end inside the name would break the one-line "name:" form. The bytes of multi-byte
    // UTF-8 letters are all 128 or more, so they pass untouched.
    for (char& ch : name) {
        if (static_cast<unsigned char>(ch) < 32 || ch == 127) {
            ch = ' ';
            ++controls;
        }
    }
    if (controls > 0) note("the name holds " + std::to_string(controls) + " control characters, shown as blanks");
    // Runs after the control characters became blanks, so a name ending in a line feed gets both
    // notes.
    if (trim(name) != name) note("the name's leading or trailing blanks are dropped");
    room.name = std::string(trim(name));
    const int nameLength = record.bytes[0];
    // The name fills bytes 1 to nameLength, and the rest of its field ends at byte 255. With a
    // full 255-byte name the range is empty.
    if (std::any_of(record.bytes.begin() + 1 + nameLength, record.bytes.begin() + 1 + kRoomNameMax,
                    [](std::uint8_t b) { return b != 0; }))
        note("the name field holds bytes after the name's length");

    // Room data: the grid, pattern and bonus are carried; the rest is not.
    const RoomData stored = record.roomData();
    if (!roomCheckMatches(stored)) note("the check value does not match the room data; build stores a fresh one");
    int unusedHeader = 0;
    // Starts at 4 because bytes 0 to 3 hold the check value; the pattern and bonus bytes are
    // skipped because the source carries them.
    for (int k = 4; k < kRoomDataRowBytes; ++k) {
        if (k == kPatternByte || k == kBonusHighByte || k == kBonusLowByte) continue;
        if (stored.bytes[static_cast<std::size_t>(k)] != 0) ++unusedHeader;
    }
    if (unusedHeader > 0)
        note(std::to_string(unusedHeader) + " unused bytes of the room data header (flag byte included) are not zero");
    int unusedEdges = 0;
    // Columns 1 to 42 leave the first and last of a row's 44 bytes over: for row 1 these are bytes
    // 44 and 87.
    for (int r = 1; r <= kRoomRows; ++r) {
        unusedEdges += stored.bytes[static_cast<std::size_t>(r * kRoomDataRowBytes)] != 0;
        unusedEdges += stored.bytes[static_cast<std::size_t>(r * kRoomDataRowBytes + kRoomDataRowBytes - 1)] != 0;
    }
    if (unusedEdges > 0) note(std::to_string(unusedEdges) + " unused first or last bytes of grid rows are not zero");

    room.data.setBonus(stored.bonus());
    // Nothing is set for an unknown pattern: room.data starts zeroed, so it stays 0.
    if (stored.pattern() > kMaxPattern) {
        note("background pattern " + std::to_string(stored.pattern()) + " does not exist; shown as 0");
    } else {
        room.data.setPattern(stored.pattern());
    }
    int odd = 0;
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const std::uint8_t b = stored.gridChar(c, r);
            // The same test as in parseRoomSources, so the shown grid holds only characters that
            // parsing accepts.
            if (b < 128 && isGridChar(static_cast<char>(b))) {
                room.data.setGridChar(c, r, b);
            } else {
                room.data.setGridChar(c, r, '.');
                ++odd;
            }
        }
    }
    if (odd > 0) note(std::to_string(odd) + " grid bytes outside the room character table are shown as \".\"");
    // Covers just the bytes carried over, so it can differ from the stored value even when that
    // one matched its data.
    storeRoomCheck(room.data);

    // Solution: unpacked; the packed bytes must be what packing gives back.
    if (std::any_of(record.bytes.begin() + kRoomDataOffset + kRoomDataSize, record.bytes.begin() + kSolutionLengthOffset,
                    [](std::uint8_t b) { return b != 0; }))
        note("the two unused bytes before the solution are not zero");
    const std::int16_t length = record.solutionLength();
    if (length < 0) note("the solution length " + std::to_string(length) + " is negative: no solution");
    bool cut = false;
    room.steps = storedSolutionSteps(record, &cut);
    if (cut) note("the stored solution is damaged or too long and was cut");
    int unwritable = 0;
    // Called only for its count; the text is discarded. room.steps keeps the original codes, and
    // "N" appears only when they are written out.
    formatSteps(room.steps, &unwritable);
    if (unwritable > 0)
        note(std::to_string(unwritable) + " solution steps hold codes the notation cannot write; shown as N");
    // A cut solution is left out, since its steps are not the whole of what was stored.
    if (length > 0 && !cut) {
        std::array<std::uint8_t, kPackedSolutionSize> repacked{};
        const PackResult r = packSolution(room.steps, repacked);
        const auto storedSolution = record.solutionData();
        // Bytes 204 2 74 unpack to L L J, but packing gives 76 76 74, so they are noted. The
        // length test comes first: once it holds, length is at most 1020 and the comparison stays
        // inside both buffers.
        if (r.packedLength != length ||
            !std::equal(repacked.begin(), repacked.begin() + length, storedSolution.begin()))
            note("the stored solution is not packed as build packs it");
    }
    // Clamped because the stored length can be negative or above 1020: below zero the whole field
    // is searched, above 1020 none of it.
    const int used = std::clamp<int>(length, 0, kPackedSolutionSize);
    const auto field = record.solutionData();
    if (std::any_of(field.begin() + used, field.end(), [](std::uint8_t b) { return b != 0; }))
        note("the solution field holds bytes after the stored solution");
    return room;
}

}  // namespace zem
