// State marks of replays and the golden file's text.
#include "tools/rooms/golden.h"

#include <cinttypes>
#include <cstdio>

#include "tools/rooms/tool_io.h"
#include "world/world.h"

namespace zem::rooms {

namespace {

// Boils each step of a replay down to a short mark plus a running 64-bit hash, so that two replays
// can be compared without keeping their states. GoldenRecorder::step must be called once for each
// step in play order, since every call appends to the marks and chains onto the hash of those
// before. formatGoldenRoom writes a room as one line and parseGolden reads it back, so field
// names, digit counts and escaping must agree between them. compareGoldenRoom finds the first
// differing step from the marks, with the full hash as a last check. All hashes are FNV-1a, so the
// order in which values are fed in is part of the result.
constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// A running hash: each call mixes more into v, and setting v beforehand continues an earlier hash.
struct Hash {
    std::uint64_t v = kFnvStart;
    void byte(std::uint8_t b) { v = (v ^ b) * kFnvPrime; }
    void number(std::int64_t n) {
        // Takes eight bytes, lowest first, by shifting instead of reading memory, so the byte
        // order of the machine doesn't matter. Narrower values are widened first: -1 always feeds
        // eight 0xff bytes.
        for (int k = 0; k < 8; ++k) byte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(n) >> (8 * k)));
    }
    void text(std::string_view s) {
        for (char c : s) byte(static_cast<std::uint8_t>(c));
        // The closing zero marks where the text ends, so "ab" then "c" hashes differently from "a"
        // then "bc".
        byte(0);
    }
    void rect(const Rect& r) {
        number(r.left);
        number(r.top);
        number(r.right);
        number(r.bottom);
    }
    // Folds the 64 bits into the low bits wanted.
    unsigned fold(int bits) const {
        std::uint64_t x = v;
        // XORs together the groups of the given width, so every bit of v has a say: with 8 bits,
        // 0x0103 gives 0x01 ^ 0x03 = 0x02. The width must be from 1 to 63; with 0 the loop would
        // never end.
        std::uint64_t out = 0;
        while (x != 0) {
            out ^= x & ((1ull << bits) - 1);
            x >>= bits;
        }
        return static_cast<unsigned>(out);
    }
};

// Field by field, so padding never counts.
void hashObject(Hash& h, const MovingObject& o) {
    // Adding, removing or reordering a field here changes the hash of every object, and recorded
    // golden files then no longer match.
    for (std::uint8_t b : {o.direction, o.savedDirection, o.pictureRow, o.ruleClass, o.state, o.needsDraw, o.needsErase,
                           o.pushed, o.memo}) {
        h.byte(b);
    }
    for (std::int32_t n : {o.speed, o.savedSpeed, o.frame, o.frameCount, o.kind, o.timer, o.wanderSteps, o.column,
                           o.row, o.subX, o.subY}) {
        h.number(n);
    }
    for (const Rect& r : {o.bounds, o.drawnBounds, o.priorDrawnBounds, o.dirtyBounds}) h.rect(r);
}

// The sounds of a trace line: what the step did that the world keeps no
// trace of.
std::string_view soundsOf(std::string_view line) {
    const std::size_t sounds = line.find("\"sounds\":");
    // Without sounds the result is empty, which the caller still hashes as a lone zero byte.
    if (sounds == std::string_view::npos) return {};
    const std::size_t end = line.find(']', sounds);
    // Runs through the first ']' after the key, or to the end of the line when there is none.
    return line.substr(sounds, end == std::string_view::npos ? std::string_view::npos : end - sounds + 1);
}

char hexDigit(unsigned v) { return "0123456789abcdef"[v & 15]; }

// Exactly the given number of digits, padded with zeros: 0x1a3 in 4 digits is "01a3". Higher
// digits that don't fit are dropped.
std::string hex(std::uint64_t v, int digits) {
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int k = digits - 1; k >= 0; --k, v >>= 4) out[static_cast<std::size_t>(k)] = hexDigit(static_cast<unsigned>(v));
    return out;
}

// Takes 1 to 16 lower-case digits, as hex() writes them; 16 digits fill the 64 bits exactly, so
// the shift can't lose any. On a bad character v is left partly filled.
bool parseHex(std::string_view text, std::uint64_t& v) {
    if (text.empty() || text.size() > 16) return false;
    v = 0;
    for (char c : text) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        v = v << 4 | static_cast<std::uint64_t>(d);
    }
    return true;
}

std::string label(const GoldenRoom& room) {
    return "room " + std::to_string(room.number) + " \"" + room.name + "\": ";
}

}  // namespace

void GoldenRecorder::step(const World& w, std::string_view traceLine) {
    Hash objects;
    objects.number(w.objects.objectCount);
    for (int i = 1; i <= w.objects.objectCount; ++i) hashObject(objects, w.objects[i]);
    Hash grid;
    for (std::int32_t cell : w.field.cells) grid.number(cell);
    Hash rest;
    const RulesState& r = w.rules;
    for (std::int64_t n : {std::int64_t{r.randomSeed}, std::int64_t{r.justLanded}, std::int64_t{r.targetLeft},
                           std::int64_t{r.targetTop}, std::int64_t{r.footstepCounter}}) {
        rest.number(n);
    }
    const GameState& g = w.game;
    for (std::int64_t n : {std::int64_t{g.roomScore}, std::int64_t{g.solved}, std::int64_t{g.roomAborted},
                           std::int64_t{g.stopRoom}, std::int64_t{g.carriedCount}, std::int64_t{g.stepCommand},
                           std::int64_t{g.heldKey}, std::int64_t{g.previousKey}}) {
        rest.number(n);
    }
    for (int k = 0; k < g.carriedCount && k < kMaxCarried; ++k) rest.number(g.carried[static_cast<std::size_t>(k)]);
    // Not the recorder's stepCount: it is the stored solution's length, the
    // same at every step, and would make any change of it differ at step 1.
    rest.number(w.recorder.stepPosition);
    rest.number(w.recorder.replaying);
    rest.number(w.recorder.recording);
    const std::size_t cmd = traceLine.find("\"cmd\":");
    if (cmd != std::string_view::npos) rest.text(traceLine.substr(cmd, traceLine.find(',', cmd) - cmd));
    rest.text(soundsOf(traceLine));

    ++steps_;
    const unsigned mark = objects.fold(8) << 8 | grid.fold(4) << 4 | rest.fold(4);
    marks_ += hex(mark, 4);
    Hash all;
    all.v = final_;
    all.number(static_cast<std::int64_t>(objects.v));
    all.number(static_cast<std::int64_t>(grid.v));
    all.number(static_cast<std::int64_t>(rest.v));
    final_ = all.v;
}

// With size 0 nothing is read and the result is kFnvStart.
std::uint64_t goldenBytesHash(const std::uint8_t* data, std::size_t size) {
    Hash h;
    for (std::size_t i = 0; i < size; ++i) h.byte(data[i]);
    return h.v;
}

std::string formatGoldenRoom(const GoldenRoom& room) {
    std::string line = "room " + std::to_string(room.number) + " check=" + hex(room.check, 8) +
                       " solution=" + std::to_string(room.solutionLength) + ":" + hex(room.solutionHash, 16);
    if (!room.playable) {
        // An unplayable room has no steps, final or marks; parseGolden tells the two kinds apart
        // by whether steps= is there.
        line += " unplayable";
    } else {
        line += " steps=" + std::to_string(room.steps) + " final=" + hex(room.finalHash, 16) + " marks=" + room.marks;
    }
    // The name last: it may hold spaces; quotes and backslashes are escaped.
    line += " name=\"";
    for (char c : room.name) {
        if (c == '"' || c == '\\') line += '\\';
        line += c;
    }
    line += '"';
    return line;
}

bool parseGolden(std::string_view text, std::map<int, GoldenRoom>& rooms, std::string& message) {
    // Emptied first; after a failure it may hold the rooms of the lines before the bad one.
    rooms.clear();
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        auto bad = [&](const std::string& why) {
            message = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        GoldenRoom room;
        // The name is cut off first because it may contain spaces, and the fields before it are
        // split at spaces.
        const std::size_t nameAt = line.find(" name=\"");
        if (nameAt == std::string_view::npos || line.back() != '"') return bad("no name=\"...\" at its end");
        const std::string_view quoted = line.substr(nameAt + 7, line.size() - nameAt - 8);
        for (std::size_t k = 0; k < quoted.size(); ++k) {
            // Skips the escaping backslash and takes the next character as it is, undoing
            // formatGoldenRoom: a\"b becomes a"b.
            if (quoted[k] == '\\' && k + 1 < quoted.size()) ++k;
            room.name += quoted[k];
        }
        std::string_view fields = line.substr(0, nameAt);
        bool haveCheck = false;
        bool haveSolution = false;
        bool haveMarks = false;
        bool first = true;
        room.playable = false;
        while (!fields.empty()) {
            const std::size_t space = fields.find(' ');
            const std::string_view field = fields.substr(0, space);
            fields = space == std::string_view::npos ? std::string_view{} : fields.substr(space + 1);
            // The room number is a word of its own with no '=', so it is taken here together with
            // "room", and the loop goes on from the field after it.
            if (first) {
                if (field != "room") return bad("a line starts with \"room\"");
                first = false;
                const std::size_t next = fields.find(' ');
                if (!parseNumber(fields.substr(0, next), room.number) || room.number < 1) return bad("no room number");
                fields = next == std::string_view::npos ? std::string_view{} : fields.substr(next + 1);
                continue;
            }
            const std::size_t eq = field.find('=');
            const std::string_view key = field.substr(0, eq);
            const std::string_view value = eq == std::string_view::npos ? std::string_view{} : field.substr(eq + 1);
            std::uint64_t v = 0;
            // parseHex accepts up to 64 bits, so the value is limited here before it is narrowed
            // to 32.
            if (key == "check" && parseHex(value, v) && v <= 0xffffffffu) {
                room.check = static_cast<std::uint32_t>(v);
                haveCheck = true;
            } else if (key == "solution") {
                const std::size_t colon = value.find(':');
                if (colon == std::string_view::npos || !parseNumber(value.substr(0, colon), room.solutionLength) ||
                    !parseHex(value.substr(colon + 1), room.solutionHash)) {
                    return bad("solution=LENGTH:HASH");
                }
                haveSolution = true;
            } else if (key == "steps" && parseNumber(value, room.steps) && room.steps >= 0) {
                room.playable = true;
            } else if (key == "final" && parseHex(value, room.finalHash)) {
            } else if (key == "marks") {
                room.marks = std::string(value);
                haveMarks = true;
            } else if (key == "unplayable" && value.empty()) {
            } else {
                return bad("unknown or bad field \"" + printableText(field) + "\"");
            }
        }
        if (!haveCheck || !haveSolution) return bad("check= and solution= are needed");
        // Comparison cuts the marks into groups of four by step number, so their length must fit
        // steps exactly: 25 steps need 100 digits.
        if (room.playable && (!haveMarks || room.marks.size() != 4 * static_cast<std::size_t>(room.steps))) {
            return bad("marks= must hold four digits for each of the " + std::to_string(room.steps) + " steps");
        }
        // emplace leaves an existing entry alone and reports false, which shows that the room
        // number was used twice.
        if (!rooms.emplace(room.number, room).second) return bad("room " + std::to_string(room.number) + " twice");
    }
    return true;
}

std::string markDifference(std::string_view golden, std::string_view now) {
    std::string parts;
    auto add = [&](const char* what) {
        if (!parts.empty()) parts += ", ";
        parts += what;
    };
    if (golden.substr(0, 2) != now.substr(0, 2)) add("objects");
    if (golden.substr(2, 1) != now.substr(2, 1)) add("grid");
    if (golden.substr(3, 1) != now.substr(3, 1)) add("seed, points, items, entry taken or sounds");
    return parts;
}

std::vector<std::string> compareGoldenRoom(const GoldenRoom& golden, const GoldenRoom& now) {
    std::vector<std::string> out;
    const std::string room = label(now);
    // A changed room or solution is noted without stopping, so a divergence it causes is listed
    // after it.
    if (golden.check != now.check) out.push_back(room + "changed: the room data's check value differs");
    if (golden.solutionLength != now.solutionLength || golden.solutionHash != now.solutionHash) {
        out.push_back(room + "changed: the stored solution differs");
    }
    if (golden.playable != now.playable) {
        out.push_back(room + (now.playable ? "plays now, was unplayable" : "no longer plays"));
        // Only one side has marks, so there is nothing further to compare.
        return out;
    }
    if (!now.playable) return out;
    // Only the steps both replays have are compared; a difference in length is dealt with after
    // the loop.
    const std::size_t common = std::min(golden.marks.size(), now.marks.size()) / 4;
    for (std::size_t k = 0; k < common; ++k) {
        const std::string_view a = std::string_view(golden.marks).substr(4 * k, 4);
        const std::string_view b = std::string_view(now.marks).substr(4 * k, 4);
        if (a != b) {
            out.push_back(room + "diverges at step " + std::to_string(k + 1) + " (" + markDifference(a, b) + ")");
            // Only the first divergence is reported, since the steps after it start from a state
            // that already differs.
            return out;
        }
    }
    if (golden.steps != now.steps) {
        // Reached when all shared steps agree: with 10 steps recorded and 8 now, the divergence is
        // put at step 9, the first that one side lacks.
        out.push_back(room + "diverges at step " + std::to_string(common + 1) + " (the replay now ends after " +
                      std::to_string(now.steps) + " steps, recorded " + std::to_string(golden.steps) + ")");
    } else if (golden.finalHash != now.finalHash) {
        out.push_back(room + "diverges: every step's mark agrees but the full state differs");
    }
    return out;
}

}  // namespace zem::rooms
