// The loops' services over a real room file: the room list and what of the
// file is not played, set-up from the record in memory, and a recorded
// solution stored in the record in memory even when a command has already
// moved roomNumber on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "playfield/room_file.h"
#include "playfield/room_source.h"
#include "shell/game_runtime.h"
#include "sound/sound_host.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/scripted_wave_player.h"
#include "tests/support/sound_fixture.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

// A screen that ignores every call, so the runtime can be built and driven without a display. Its
// one answer is the constant from scaleShift.
struct NoScreen : RuntimeScreen {
    void buildTables(const KindTable&) override {}
    void blinkPlayer(bool, const Rect&) override {}
    void drawTitlePicture() override {}
    void showTitlePicture() override {}
    int scaleShift() const override { return 16; }
    void showHint(const HintTrail&) override {}
    void clearHint() override {}
};

// Builds the text of one walled room: 28 grid rows of 42 characters, with '4' all round the edge.
// The name is the only part that varies, so a test can tell rooms apart by it, and every room has
// the bonus 250 that the set-up checks look for.
std::string roomText(const std::string& name) {
    std::string text = "name: " + name + "\nbonus: 250\npattern: 0\ngrid:\n";
    text += std::string(42, '4') + "\n";
    // Row 2 is 6 + 35 + 1 = 42 characters. 'L' stands in column 3, which is where the set-up test
    // expects the player; moving it here breaks that check.
    text += "4.L..Q" + std::string(35, '.') + "4\n";
    // Rows 3 to 27, 25 of them, each 1 + 40 + 1 characters. With the top wall, row 2 and the
    // bottom wall that makes 28.
    for (int r = 3; r < 28; ++r) text += "4" + std::string(40, '.') + "4\n";
    text += std::string(42, '4') + "\n";
    return text;
}

class GameRuntimeTest : public ::testing::Test {
protected:
    // Writes a file of count rooms named "Room 1", "Room 2" and so on, each taken through the
    // source parser and the record maker, then adds trailing bytes of filler. The path is the same
    // at every call, so a second call in one test replaces the first file.
    std::string writeRooms(int count, int trailing) {
        std::vector<RoomRecord> records;
        for (int i = 1; i <= count; ++i) {
            std::vector<RoomSource> rooms;
            std::string message;
            EXPECT_TRUE(parseRoomSources(roomText("Room " + std::to_string(i)), "t", rooms, message)) << message;
            records.emplace_back();
            // The checks here do not stop the helper. If parsing gave no room, at(0) throws and
            // the test fails there instead of reading past the vector.
            EXPECT_TRUE(makeRoomRecord(rooms.at(0), records.back(), message)) << message;
        }
        const std::string path = (dir_ / "ROOMS.DAT").string();
        EXPECT_TRUE(writeRoomFile(path, records));
        if (trailing > 0) {
            // Append mode keeps the records just written and puts the filler after them.
            std::ofstream out(path, std::ios::binary | std::ios::app);
            out << std::string(static_cast<std::size_t>(trailing), 'x');
        }
        return path;
    }

    // Members are initialised in the order declared: dir_ is read from folder_, and runtime is
    // given world and screen, so each must stay below what it uses.
    testing::ScratchFolder folder_{"runtime"};
    const fs::path dir_ = folder_.dir();
    World world;
    NoScreen screen;
    GameRuntime runtime{world, screen};
};

TEST_F(GameRuntimeTest, RoomListSetUpAndTheUnplayedPart) {
    const std::string path = writeRooms(2, 100);
    ASSERT_TRUE(runtime.openRoomFile(path));
    runtime.fillRoomList();
    EXPECT_EQ(runtime.roomCount(), 2);
    EXPECT_EQ(runtime.roomName(2), "Room 2");
    // A number past the last room gives an empty name, not a failure.
    EXPECT_EQ(runtime.roomName(3), "");
    EXPECT_EQ(runtime.unplayedPart(), "The last 100 bytes are not a whole room and are left out.");
    // Room numbers count from 1 here, while RoomFile::readRecord counts from 0.
    runtime.readRoomRecord(2);
    runtime.setUpRoom();
    EXPECT_EQ(world.game.bonus, 250);
    ASSERT_GT(world.objects.objectCount, 0);
    EXPECT_EQ(world.objects[world.objects.playerIndex()].column, 3);

    // The same path now holds one whole room and no filler, so the message about the 100 bytes
    // must be gone after the new opening.
    const std::string whole = writeRooms(1, 0);
    ASSERT_TRUE(runtime.openRoomFile(whole));
    runtime.fillRoomList();
    EXPECT_EQ(runtime.unplayedPart(), "");
    EXPECT_FALSE(runtime.openRoomFile((dir_ / "missing.dat").string()));
}

TEST_F(GameRuntimeTest, ASolutionIsStoredInTheRecordInMemory) {
    const std::string path = writeRooms(3, 0);
    ASSERT_TRUE(runtime.openRoomFile(path));
    runtime.fillRoomList();
    runtime.readRoomRecord(1);
    // The test sets the number of the loaded room itself. It must agree with the record read
    // above, because the solution is expected to go to this room and not to roomNumber.
    world.game.roomInMemory = 1;
    runtime.setUpRoom();
    runtime.startRecording();
    ASSERT_TRUE(runtime.isRecording());
    // The codes are handed straight to the recorder and no room step is run, so the count is
    // exactly the three given.
    for (std::uint8_t code : {'L', 'L', 'J'}) recordStep(world, code);
    EXPECT_EQ(runtime.recordedSteps(), 3);
    // Next Room arrived in the same step: roomNumber is already 2.
    world.game.roomNumber = 2;
    runtime.finishRecording(true);
    EXPECT_FALSE(runtime.isRecording());

    // A second, read-only handle on the same path shows what reached the file, not what the
    // runtime holds.
    RoomFile file;
    ASSERT_TRUE(file.open(path, RoomFile::Mode::ReadOnly));
    RoomRecord first;
    RoomRecord second;
    file.readRecord(0, first);
    file.readRecord(1, second);
    EXPECT_EQ(storedSolutionSteps(first), (std::vector<std::uint8_t>{'L', 'L', 'J'}));
    // Index 1 is room 2, the one roomNumber pointed at when recording ended; it must have received
    // nothing.
    EXPECT_EQ(second.solutionLength(), 0);

    // A recording that is not kept leaves the stored one alone.
    runtime.startRecording();
    recordStep(world, 'H');
    runtime.finishRecording(false);
    RoomRecord again;
    file.readRecord(0, again);
    EXPECT_EQ(storedSolutionSteps(again), (std::vector<std::uint8_t>{'L', 'L', 'J'}));
}

// A room file that can be read but not written still plays; a recorded
// solution stays in memory for the run and the player is told why it is not
// stored. One that exists but cannot be opened says why, not "missing".
TEST_F(GameRuntimeTest, AReadOnlyRoomFilePlaysAndKeepsItsSolutionInMemory) {
    const std::string path = writeRooms(2, 0);
    const std::vector<std::uint8_t> before = testing::readFileBytes(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(runtime.openRoomFile(path));
    if (runtime.roomFile().writable()) {
        // Root may write a read-only file; open it the way a user would.
        ASSERT_TRUE(runtime.roomFile().open(path, RoomFile::Mode::ReadOnly));
    }
    EXPECT_EQ(runtime.roomFileProblem(), "");
    runtime.fillRoomList();
    EXPECT_EQ(runtime.roomCount(), 2);
    runtime.readRoomRecord(2);
    world.game.roomInMemory = 2;
    runtime.setUpRoom();
    runtime.startRecording();
    for (std::uint8_t code : {'L', 'J'}) recordStep(world, code);
    // The returned text is the warning for the player; it has to name the file and say that it is
    // read-only.
    const std::string warning = runtime.finishRecording(true);
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    EXPECT_NE(warning.find("read-only"), std::string::npos) << warning;
    EXPECT_EQ(storedSolutionSteps(runtime.record()), (std::vector<std::uint8_t>{'L', 'J'})) << "kept for this run";
    EXPECT_EQ(testing::readFileBytes(path), before) << "nothing written";
    // Write permission is given back because some platforms refuse to delete a read-only file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    const fs::path folder = dir_ / "FOLDER.DAT";
    fs::create_directory(folder);
    EXPECT_FALSE(runtime.openRoomFile(folder.string()));
    EXPECT_EQ(runtime.roomFileProblem(), "is a directory, not a room file");
    // The missing file also shows that the directory's message does not linger from the opening
    // before.
    EXPECT_FALSE(runtime.openRoomFile((dir_ / "missing.dat").string()));
    EXPECT_EQ(runtime.roomFileProblem(), "") << "a missing file keeps its own message";
}

TEST_F(GameRuntimeTest, ARoomSourceIsBuiltAtEveryOpeningAndNeverWritten) {
    const std::string source = (dir_ / "lab.room").string();
    const std::string text = roomText("Lab one") + "---\n" + roomText("Lab two");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // runtime opens it.
    std::ofstream(source, std::ios::binary) << text;
    ASSERT_TRUE(runtime.openRoomFile(source));
    runtime.fillRoomList();
    EXPECT_EQ(runtime.roomCount(), 2);
    EXPECT_EQ(runtime.roomName(2), "Lab two");
    EXPECT_EQ(runtime.openNotice(), "");
    EXPECT_EQ(runtime.writeRefusal(), "These rooms come from the room source " + source + ", which is edited as text.");
    runtime.readRoomRecord(2);
    world.game.roomInMemory = 2;
    runtime.setUpRoom();
    EXPECT_EQ(world.game.bonus, 250);

    runtime.startRecording();
    std::vector<std::uint8_t> steps;
    std::string message;
    ASSERT_TRUE(parseSteps("L L J N N N", steps, message)) << message;
    for (std::uint8_t code : steps) recordStep(world, code);
    // Runs are folded: L L becomes L*2, the single J has no count, and N N N becomes N*3.
    EXPECT_EQ(runtime.recordedStepsText(), "L*2 J N*3");
    runtime.finishRecording(false);
    EXPECT_FALSE(runtime.isRecording());

    // An edit to the text is played at the next opening.
    std::ofstream(source, std::ios::binary) << roomText("Lab one, edited");
    ASSERT_TRUE(runtime.openRoomFile(source));
    runtime.fillRoomList();
    EXPECT_EQ(runtime.roomCount(), 1);
    EXPECT_EQ(runtime.roomName(1), "Lab one, edited");
    runtime.closeRoomFile();

    std::ifstream in(source, std::ios::binary);
    // The file must still hold exactly what the test last wrote, after being opened, listed and
    // closed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), roomText("Lab one, edited"));
    EXPECT_EQ(runtime.writeRefusal(), "") << "closed";
    ASSERT_TRUE(runtime.openRoomFile(writeRooms(1, 0)));
    EXPECT_EQ(runtime.writeRefusal(), "") << "a room file takes writes";
}

TEST_F(GameRuntimeTest, ABrokenRoomSourceIsPlayedAsLastBuiltOrNotAtAll) {
    const std::string source = (dir_ / "lab.room").string();
    std::ofstream(source, std::ios::binary) << roomText("Lab") + "---\n" + roomText("Lab two");
    // This good opening has to come first: it makes the two-room build that the broken text falls
    // back on.
    ASSERT_TRUE(runtime.openRoomFile(source));
    std::ofstream(source, std::ios::binary) << "name: Lab\nbonus: lots\n";
    ASSERT_TRUE(runtime.openRoomFile(source));
    runtime.fillRoomList();
    EXPECT_EQ(runtime.roomCount(), 2);
    EXPECT_EQ(runtime.openNotice().rfind(source + ":2: ", 0), 0u) << runtime.openNotice();
    EXPECT_NE(runtime.openNotice().find("\nThe rooms are played as they were last built."), std::string::npos);

    const std::string other = (dir_ / "other.room").string();
    std::ofstream(other, std::ios::binary) << "name: Other\n";
    // This source has never been built, so there is nothing to fall back on. The opening fails,
    // and the parse error is in roomFileProblem, with openNotice empty.
    EXPECT_FALSE(runtime.openRoomFile(other));
    EXPECT_EQ(runtime.roomFileProblem().rfind(other + ":", 0), 0u) << runtime.roomFileProblem();
    EXPECT_EQ(runtime.openNotice(), "");
    EXPECT_FALSE(runtime.openRoomFile((dir_ / "missing.room").string()));
    EXPECT_EQ(runtime.roomFileProblem(), "") << "a missing source is not found, as a missing file is";
}

// The loops' own sound (NEWROOM after a solve) is asked for outside a room
// step; it starts at once all the same.
TEST_F(GameRuntimeTest, TheLoopsSoundStartsAtOnce) {
    Sounds sounds;
    loadSounds(sounds.table, allSounds());
    ScriptedWavePlayer player(sounds.table);
    sounds.player = &player;
    SoundHost host(sounds);
    world.host = &host;
    runtime.playSound(9);
    EXPECT_EQ(player.log, std::vector<std::string>{"play:NEWROOM"});
    // world belongs to the fixture and outlives the local host, so its pointer is set back before
    // host, player and sounds are destroyed.
    world.host = &World::silentHost();
}

}  // namespace
}  // namespace zem
