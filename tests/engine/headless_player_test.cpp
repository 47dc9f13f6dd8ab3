// The headless player: outcomes, entries taken, the 200 steps after the
// entries, identical traces from identical steps; and the tool's play and
// verify commands run as a program.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <memory>
#include <sstream>

#include "playfield/room_record.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "tests/support/rooms_tool_run.h"
#include "world/world.h"

namespace zem {
namespace {

// A pot on a ledge and the target below its right edge; "L*9" solves it.
RoomData dropRoom(char monster = '.') {
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const bool wall = r == 1 || r == kRoomRows || c == 1 || c == kRoomColumns;
            data.setGridChar(c, r, wall ? '4' : '.');
        }
    }
    data.setGridChar(5, 18, 'L');
    data.setGridChar(9, 18, 'Q');
    for (int c = 2; c <= 10; ++c) data.setGridChar(c, 20, '5');
    data.setGridChar(11, 28, 'A');
    data.setGridChar(30, 2, static_cast<std::uint8_t>(monster));
    storeRoomCheck(data);
    return data;
}

std::vector<std::uint8_t> steps(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::string message;
    EXPECT_TRUE(parseSteps(text, out, message)) << message;
    return out;
}

HeadlessOutcome play(const RoomData& data, std::string_view text, std::vector<std::string>* trace = nullptr) {
    auto w = std::make_unique<World>();
    HeadlessOptions options;
    if (trace != nullptr) options.trace = [trace](std::string_view line) { trace->emplace_back(line); };
    return playHeadless(*w, data, steps(text), options);
}

TEST(HeadlessPlayer, Outcomes) {
    struct Case {
        const char* steps;
        HeadlessResult result;
        int entries;
    };
    const Case cases[] = {
        {"L*9", HeadlessResult::solved, 9},
        {"L*2", HeadlessResult::unsolved, 2},
        {"H*3 L*9", HeadlessResult::solved, 12},
        {"Q", HeadlessResult::unsolved, 1},
    };
    for (const Case& c : cases) {
        const HeadlessOutcome o = play(dropRoom(), c.steps);
        EXPECT_EQ(o.result, c.result) << c.steps;
        EXPECT_EQ(o.entries, c.entries) << c.steps;
    }
    // Two entries of 3 steps each, one at-rest step that finds none left, then 200 more.
    EXPECT_EQ(play(dropRoom(), "L*2").steps, 2 * 3 + 200);
    EXPECT_EQ(play(dropRoom(), "Q").steps, 1);
}

TEST(HeadlessPlayer, LostWhenTheDyingCountdownEnds) {
    // A zwart walks left along the top and falls on no one; a rock above the player kills it.
    RoomData data = dropRoom();
    data.setGridChar(5, 15, 'R');
    data.setGridChar(5, 16, '.');
    storeRoomCheck(data);
    const HeadlessOutcome o = play(data, "N");
    EXPECT_EQ(o.result, HeadlessResult::lost);
    EXPECT_LT(o.steps, 60);
}

TEST(HeadlessPlayer, SameStepsGiveTheSameTrace) {
    // A zwart's random turns make the trace depend on every draw.
    std::vector<std::string> first, second;
    const RoomData data = dropRoom('Z');
    const HeadlessOutcome a = play(data, "H L*9 T K", &first);
    const HeadlessOutcome b = play(data, "H L*9 T K", &second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.steps, b.steps);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.size(), static_cast<std::size_t>(a.steps));
    EXPECT_EQ(first.front().rfind("{\"step\":1,\"cmd\":\"H\",\"objects\":[{\"i\":1,\"kind\":\"pot\",\"col\":9,\"row\":18,", 0), 0u)
        << first.front();
    EXPECT_NE(first[1].find("\"sounds\":[{\"rule\":\"step\",\"n\":7}]"), std::string::npos) << first[1];
    EXPECT_EQ(outcomeJson(a).rfind("{\"result\":\"solved\",\"steps\":", 0), 0u) << outcomeJson(a);
}

class PlayToolTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.path(name); }

    // Room sources with the given solutions (empty: none), built into a file.
    std::string build(const std::vector<std::string>& solutions) {
        std::ostringstream text;
        for (std::size_t k = 0; k < solutions.size(); ++k) {
            if (k > 0) text << "---\n";
            RoomSource room;
            room.name = "Room " + std::to_string(k + 1);
            room.data = dropRoom();
            room.steps = solutions[k].empty() ? std::vector<std::uint8_t>{} : steps(solutions[k]);
            text << formatRoomSource(room);
        }
        std::ofstream(path("rooms.room")) << text.str();
        EXPECT_EQ(run("build " + path("rooms.room") + " -o " + path("rooms.dat")).code, 0);
        return path("rooms.dat");
    }

    testing::ToolRun run(const std::string& args) const { return testing::runRoomsTool(args, folder_); }

private:
    testing::ScratchFolder folder_{"play"};
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(PlayToolTest, PlayPrintsTheOutcomeLastAndTracesEveryStep) {
    const std::string file = build({"L*9"});
    const testing::ToolRun stored = run("play " + file + " 1");
    EXPECT_EQ(stored.code, 0);
    const std::vector<std::string> out = lines(stored.out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].rfind("{\"result\":\"solved\",", 0), 0u) << out[0];

    const testing::ToolRun traced = run("play " + file + " 1 --trace");
    const std::vector<std::string> t = lines(traced.out);
    ASSERT_GT(t.size(), 2u);
    EXPECT_EQ(t.back(), out[0]);
    EXPECT_EQ(t[0].rfind("{\"step\":1,\"cmd\":\"L\",", 0), 0u) << t[0];

    const testing::ToolRun replaced = run("play " + file + " 1 --steps 'L*2' --max-steps 50");
    EXPECT_EQ(replaced.code, 1);
    EXPECT_EQ(lines(replaced.out).back(), "{\"result\":\"unsolved\",\"steps\":50,\"entries\":2,\"roomScore\":0}");
    EXPECT_EQ(run("play " + file + " 1 --steps 'L*x'").code, 2);  // a usage error
    EXPECT_EQ(run("play " + file + " 2").code, 1);
}

// A rewind in the trace: its line, then the steps from the one gone back
// to; without the lines taken back, the trace of the play without it.
TEST_F(PlayToolTest, PlayRewindsAndTracesTheRewind) {
    const std::string file = build({"H*2 L*11"});
    const std::vector<std::string> plain = lines(run("play " + file + " 1 --trace").out);
    const testing::ToolRun rewound = run("play " + file + " 1 --trace --rewind 12:4 --rewind 30:29");
    EXPECT_EQ(rewound.code, 0) << rewound.err;
    const std::vector<std::string> t = lines(rewound.out);
    ASSERT_GT(t.size(), 13u);
    EXPECT_EQ(t[12], "{\"rewind\":{\"from\":12,\"to\":4}}");
    EXPECT_EQ(t[13].rfind("{\"step\":5,", 0), 0u) << t[13];
    std::vector<std::string> kept;
    for (const std::string& line : t) {
        if (line.rfind("{\"rewind\"", 0) == 0) {
            const int to = std::stoi(line.substr(line.find("\"to\":") + 5));
            while (!kept.empty() && std::stoi(kept.back().substr(8)) > to) kept.pop_back();
        } else {
            kept.push_back(line);
        }
    }
    EXPECT_EQ(kept, plain);
    for (const char* bad : {"4:12", "12", "x:1", "12:-1"}) {
        EXPECT_EQ(run("play " + file + " 1 --rewind " + bad).code, 2) << bad;  // a usage error
    }
    EXPECT_EQ(run("play " + file + " 1 --rewind 20:10 --rewind 9:3").code, 2) << "the second is passed by the first";
}

TEST_F(PlayToolTest, VerifyFailsWhenAStoredSolutionDoesNot) {
    const testing::ToolRun good = run("verify " + build({"L*9", "", "H L*9"}));
    EXPECT_EQ(good.code, 0);
    EXPECT_EQ(lines(good.out), (std::vector<std::string>{"room 1 \"Room 1\": solved in 27 steps",
                                                         "room 3 \"Room 3\": solved in 33 steps"}));
    const testing::ToolRun bad = run("verify " + build({"L*9", "L*2"}));
    EXPECT_EQ(bad.code, 1);
    ASSERT_EQ(lines(bad.out).size(), 2u);
    EXPECT_EQ(lines(bad.out)[1].rfind("room 2 \"Room 2\": not solved: unsolved after 206 steps, 2 of 2 entries taken", 0), 0u)
        << bad.out;
}

// A golden file pins every replay step by step; each kind of difference is
// named, with the first step that differs where there is one.
TEST_F(PlayToolTest, GoldenReplaysNameWhatDiffersAndWhere) {
    const std::string file = build({"L*9", "", "H L*9"});
    const std::string golden = path("rooms.golden");
    ASSERT_EQ(run("verify " + file + " --write-golden " + golden).code, 0);
    const std::string written = testing::readFileText(golden);
    std::vector<std::string> roomLines;
    for (const std::string& line : lines(written)) {
        if (line.rfind("room ", 0) == 0) roomLines.push_back(line);
    }
    ASSERT_EQ(roomLines.size(), 2u) << written;
    EXPECT_EQ(roomLines[0].rfind("room 1 check=", 0), 0u);
    EXPECT_EQ(roomLines[1].rfind("room 3 check=", 0), 0u);
    const testing::ToolRun same = run("verify " + file + " --golden " + golden);
    EXPECT_EQ(same.code, 0) << same.out << same.err;
    EXPECT_EQ(lines(same.out).back(), "golden: all 2 replays match " + golden);

    // One digit of step's mark flipped; digit 0 is the objects', 3 the rest's.
    auto flipMark = [](std::string line, int step, int digit) {
        const std::size_t at = line.find("marks=") + 6 + 4 * static_cast<std::size_t>(step - 1) + digit;
        line[at] = line[at] == '0' ? '1' : '0';
        return line;
    };
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // a line of the output, or of standard error when it starts with "err:"
    };
    const std::string header = "# golden\n";
    const Case cases[] = {
        {"an object differs at step 5", header + flipMark(roomLines[0], 5, 0) + "\n" + roomLines[1] + "\n",
         "golden: room 1 \"Room 1\": diverges at step 5 (objects)"},
        {"the rest differs at step 3", header + roomLines[0] + "\n" + flipMark(roomLines[1], 3, 3) + "\n",
         "golden: room 3 \"Room 3\": diverges at step 3 (seed, points, items, entry taken or sounds)"},
        {"a room added", header + roomLines[1] + "\n", "golden: room 1 \"Room 1\": added"},
        {"a room removed", written + "room 7 check=00000001 solution=3:0000000000000001 unplayable name=\"Gone \\\"x\\\"\"\n",
         "golden: room 7 \"Gone \"x\"\": removed"},
        {"a broken line", written + "room 8 check=zz solution=1:1 name=\"x\"\n",
         "err:zembrilote-rooms: " + golden + ": line 5: unknown or bad field \"check=zz\""},
    };
    for (const Case& c : cases) {
        std::ofstream(golden, std::ios::binary | std::ios::trunc) << c.text;
        const testing::ToolRun checked = run("verify " + file + " --golden " + golden);
        EXPECT_EQ(checked.code, 1) << c.what;
        const bool onErr = c.expected.rfind("err:", 0) == 0;
        const std::vector<std::string> out = lines(onErr ? checked.err : checked.out);
        const std::string wanted = onErr ? c.expected.substr(4) : c.expected;
        EXPECT_NE(std::find(out.begin(), out.end(), wanted), out.end()) << c.what << "\n" << checked.out << checked.err;
    }

    // The rooms themselves changed: a new stored solution is said, and still
    // replayed to the step where it parts from the old one.
    std::ofstream(golden, std::ios::binary | std::ios::trunc) << written;
    const testing::ToolRun changed = run("verify " + build({"L*9", "", "N L*9"}) + " --golden " + golden);
    EXPECT_EQ(changed.code, 1);
    const std::vector<std::string> out = lines(changed.out);
    EXPECT_NE(std::find(out.begin(), out.end(), "golden: room 3 \"Room 3\": changed: the stored solution differs"),
              out.end()) << changed.out;
    const auto diverges = std::find_if(out.begin(), out.end(), [](const std::string& line) {
        return line.rfind("golden: room 3 \"Room 3\": diverges at step ", 0) == 0;
    });
    EXPECT_NE(diverges, out.end()) << changed.out;

    // As a designer met it: three waits put in a third of the way through a
    // solution were said to differ at step 1. The first three entries play
    // as before (three steps a cell); the fourth, taken at step 10, is the
    // first wait, and that is the step named.
    const std::string before = build({"L*9"});
    ASSERT_EQ(run("verify " + before + " --write-golden " + golden).code, 0);
    const testing::ToolRun waits = run("verify " + build({"L*3 N*3 L*6"}) + " --golden " + golden);
    EXPECT_EQ(waits.code, 1);
    const std::vector<std::string> said = lines(waits.out);
    const auto at = std::find_if(said.begin(), said.end(), [](const std::string& line) {
        return line.rfind("golden: room 1 \"Room 1\": diverges at step ", 0) == 0;
    });
    ASSERT_NE(at, said.end()) << waits.out;
    EXPECT_EQ(at->rfind("golden: room 1 \"Room 1\": diverges at step 10 (", 0), 0u) << *at;
}

}  // namespace
}  // namespace zem
