// Bad files from outside, end to end: each case is written to disk, opened
// as the game opens it, and taken as far as it goes (room list, record,
// set-up, replay of its stored solution). Each must get exactly its outcome:
// it plays as the rules say, or it stops through fatalError with its text.
// The sanitizer build runs the same table, so no case may touch memory
// outside a buffer on the way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "playfield/room_file.h"
#include "world/room_setup.h"
#include "playfield/room_source_file.h"
#include "base/text_file.h"
#include "scores/top_score_file.h"
#include "scores/top_scores.h"
#include "world/solution_recorder.h"
#include "tests/engine/room_fixtures.h"
#include "tests/support/fatal_trap.h"
#include "tests/support/room_fixture.h"
#include "tests/support/scratch_folder.h"
#include "world/world.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

using testing::writeFileBytes;

using Bytes = std::vector<std::uint8_t>;

fs::path scratch(const std::string& name) {
    static const testing::ScratchFolder folder("bad");  // goes when the tests end
    return folder.dir() / name;
}

// A room with the player near the floor and a pot, check value stored.
RoomData playableRoom() {
    RoomData data = test::emptyRoom();
    test::put(data, 5, 27, "L..Q.....A");
    return data;
}

RoomRecord recordOf(const RoomData& data) {
    RoomRecord record;
    record.setName("bad");
    record.setRoomData(data);
    return record;
}

Bytes bytesOf(const std::vector<RoomRecord>& records, std::size_t extra = 0) {
    Bytes bytes;
    for (const RoomRecord& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    bytes.resize(bytes.size() + extra, 0x5A);
    return bytes;
}

RoomRecord withSolution(std::int16_t length, std::uint8_t fill, bool runs = false) {
    RoomRecord record = recordOf(playableRoom());
    record.setSolutionLength(length);
    auto data = record.solutionData();
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = runs ? static_cast<std::uint8_t>(i % 2 == 0 ? 128 + 'L' : 255) : fill;
    }
    return record;
}

struct Outcome {
    int rooms = 0;
    int trailingBytes = 0;
    std::string fatal;          // set-up's fatal text, "" when the room set up
    bool replays = false;       // startReplay accepted the stored solution
    std::int32_t replaySteps = 0;
};

struct RoomCase {
    const char* what;
    std::function<Bytes()> file;
    Outcome expected;
};

Outcome openAndPlay(const Bytes& bytes) {
    const fs::path path = scratch("ROOMS.DAT");
    writeFileBytes(path, bytes);
    RoomFile file;
    EXPECT_TRUE(file.open(path.string(), RoomFile::Mode::ReadWrite));
    RoomList list;
    fillRoomList(file, list);
    Outcome got;
    got.rooms = list.roomCount();
    got.trailingBytes = list.trailingBytes;
    if (got.rooms == 0) return got;

    auto world = std::make_unique<World>();
    RoomRecordBuffer buffer;
    RoomData data;
    readRoomRecord(file, 1, buffer, data);
    got.fatal = testing::fatalTextOf([&] { setUpRoom(*world, data); });
    if (!got.fatal.empty()) return got;
    got.replays = startReplay(*world, buffer);
    if (got.replays) got.replaySteps = world->recorder.stepCount;
    // Whatever came in, some steps of play follow the rules without a fault.
    test::ScriptedInput input(*world);
    for (int step = 0; step < 300 && !world->game.solved && !world->game.roomAborted; ++step) {
        runRoomStep(*world, input);
    }
    return got;
}

RoomData withObjects(int count) {
    RoomData data = test::emptyRoom();
    test::put(data, 1, 1, "L");
    for (int i = 1; i < count; ++i) {
        data.setGridChar(1 + 2 * (i % 20), 3 + 2 * (i / 20), 'S');  // 2 x 2 apart, all inside
    }
    storeRoomCheck(data);
    return data;
}

const std::vector<RoomCase>& roomCases() {
    static const std::vector<RoomCase> cases = {
        {"empty file", [] { return Bytes{}; }, {0, 0}},
        {"a partial record only", [] { return Bytes(1000, 0x41); }, {0, 1000}},
        {"a room and a partial one", [] { return bytesOf({recordOf(playableRoom())}, 100); }, {1, 100}},
        {"check value mismatch",
         [] {
             RoomRecord r = recordOf(playableRoom());
             r.bytes[kRoomDataOffset + 400] ^= 1;
             return bytesOf({r});
         },
         {1, 0, "the file rooms.sav is corrupt"}},
        {"100 objects", [] { return bytesOf({recordOf(withObjects(100))}); }, {1, 0}},
        {"101 objects", [] { return bytesOf({recordOf(withObjects(101))}); }, {1, 0, "Too many moving objects"}},
        {"no hopman",
         [] {
             RoomData d = test::emptyRoom();
             test::put(d, 3, 3, "Q...A");
             return bytesOf({recordOf(d)});
         },
         {1, 0, "There should be one Zembrilote in a room"}},
        {"two hopmen",
         [] {
             RoomData d = playableRoom();
             test::put(d, 30, 27, "L");
             return bytesOf({recordOf(d)});
         },
         {1, 0}},
        {"grid bytes 0 and 200",
         [] {
             RoomData d = playableRoom();
             for (int c = 1; c <= 42; ++c) d.setGridChar(c, 10, c % 2 ? 0 : 200);
             storeRoomCheck(d);
             return bytesOf({recordOf(d)});
         },
         {1, 0}},
        {"solution length -1", [] { return bytesOf({withSolution(-1, 'N')}); }, {1, 0, "", false}},
        {"solution length 0", [] { return bytesOf({withSolution(0, 'N')}); }, {1, 0, "", false}},
        {"solution length 1", [] { return bytesOf({withSolution(1, 'L')}); }, {1, 0, "", true, 1}},
        {"solution length 1020", [] { return bytesOf({withSolution(1020, 'L')}); }, {1, 0, "", true, 1020}},
        {"solution length 1021", [] { return bytesOf({withSolution(1021, 'L')}); }, {1, 0, "", true, 1020}},
        {"solution length 32767", [] { return bytesOf({withSolution(32767, 'L')}); }, {1, 0, "", true, 1020}},
        {"runs past 10000 entries", [] { return bytesOf({withSolution(1020, 0, true)}); },
         {1, 0, "", true, 10000}},
    };
    return cases;
}

TEST(BadFiles, RoomFilesGetTheirOutcome) {
    for (const RoomCase& c : roomCases()) {
        SCOPED_TRACE(c.what);
        const Outcome got = openAndPlay(c.file());
        EXPECT_EQ(got.rooms, c.expected.rooms);
        EXPECT_EQ(got.trailingBytes, c.expected.trailingBytes);
        EXPECT_EQ(got.fatal, c.expected.fatal);
        EXPECT_EQ(got.replays, c.expected.replays);
        EXPECT_EQ(got.replaySteps, c.expected.replaySteps);
    }
}

// A top-score file that is short, long or altered: a damaged one gives a
// fresh table and leaves the file as it was until the next save.
TEST(BadFiles, TopScoreFilesGetTheirOutcome) {
    TopScoreFile kept;
    resetTable(kept.table);
    kept.table.row(1).name = "Ada";
    kept.table.row(1).score = 900;
    const TopScoreRecord good = encodeTopScoreFile(kept);
    struct Case {
        const char* what;
        Bytes bytes;
        TopScoreLoad expected;
        std::uint16_t firstScore;
    };
    Bytes altered(good.begin(), good.end());
    altered[400] ^= 0x10;
    Bytes longer(good.begin(), good.end());
    longer.resize(longer.size() + 300, 0xEE);
    const std::vector<Case> cases = {
        {"valid", Bytes(good.begin(), good.end()), TopScoreLoad::Loaded, 900},
        {"empty", Bytes{}, TopScoreLoad::Damaged, 0},
        {"one byte short", Bytes(good.begin(), good.end() - 1), TopScoreLoad::Damaged, 0},
        {"longer than a record", longer, TopScoreLoad::Loaded, 900},
        {"one byte altered", altered, TopScoreLoad::Damaged, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = scratch(kTopScoreFileName);
        writeFileBytes(path, c.bytes);
        TopScores scores;
        EXPECT_EQ(loadTopScoreFile(scores, path.string()), c.expected);
        EXPECT_EQ(scores.file.table.row(1).score, c.firstScore);
        EXPECT_EQ(fs::file_size(path), c.bytes.size()) << "loading must not touch the file";
    }
}

// What is not a plain file of a sane size is refused at once, with a message
// naming it: a pipe would hang the game in open(), a huge source would be
// read whole into memory.
TEST(BadFiles, AnythingButAPlainFileOfSaneSizeIsRefusedAtOnce) {
    const testing::ScratchFolder folder("not-files");
    auto fifo = [&](const std::string& name) {
        const fs::path p = folder.dir() / name;
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p.string();
    };
    auto sparse = [&](const std::string& name, std::uint64_t size) {
        const fs::path p = folder.dir() / name;
        writeFileBytes(p, {});
        fs::resize_file(p, size);  // no blocks are written: the size alone is tested
        return p.string();
    };
    auto roomFile = [](const std::string& path) {
        std::string error;
        RoomFile file;
        const bool read = file.open(path, RoomFile::Mode::ReadOnly, &error);
        const bool write = file.open(path, RoomFile::Mode::ReadWrite, &error);
        return read || write ? std::string("opened") : error;
    };
    auto source = [](const std::string& path) {
        std::vector<RoomRecord> records;
        std::string message;
        return loadRoomSource(path, records, message) ? std::string("built") : message;
    };
    auto topScores = [](const std::string& path) {
        TopScores scores;
        return loadTopScoreFile(scores, path) == TopScoreLoad::Unreadable ? scores.unreadable : std::string("read");
    };
    struct Case {
        const char* what;
        std::function<std::string()> outcome;
        std::string expected;
    };
    const std::string p = folder.dir().string() + "/";
    const std::vector<Case> cases = {
        {"a pipe as the room file", [&] { return roomFile(fifo("ROOMS.DAT")); }, p + "ROOMS.DAT: is not a regular file"},
        {"a folder as the room file", [&] { return roomFile(folder.dir().string()); },
         folder.dir().string() + ": is a directory, not a room file"},
        {"a pipe as a room source", [&] { return source(fifo("pipe.room")); }, p + "pipe.room: is not a regular file"},
        {"a room source a byte over the limit", [&] { return source(sparse("over.room", kMaxTextFileBytes + 1)); },
         p + "over.room: is 5 MB; a room source is at most 4 MB"},
        {"an 8 GB room source", [&] { return source(sparse("huge.room", std::uint64_t{8} << 30)); },
         p + "huge.room: is 8192 MB; a room source is at most 4 MB"},
        {"a pipe as the top-score file", [&] { return topScores(fifo("TOPSAVE.SAV")); }, "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string got = c.outcome();
        testing::noteShownText(got);
        EXPECT_EQ(got, c.expected);
    }
    // A source of exactly the limit is read (and found to hold no room).
    EXPECT_EQ(source(sparse("edge.room", kMaxTextFileBytes)).rfind(p + "edge.room:1: expected \"key: value\"", 0), 0u);
}

}  // namespace
}  // namespace zem
