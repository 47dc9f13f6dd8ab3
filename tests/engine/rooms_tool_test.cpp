// zembrilote-rooms run as a program: round trips through build and show,
// list and check output, bad input everywhere ending with exit code 1, usage
// errors with 2, and the help and version options.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/rooms_tool_run.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

using testing::ToolRun;

// Runs the command-line program the way a user would and judges it by what comes out: exit code,
// standard output, standard error and the files left behind. A test writes room sources as text
// into the fixture's scratch folder, passes an argument string to the tool, and often feeds the
// result of one command to the next, so a build has to succeed before show, list, check, play or
// render has a file to read. Tables of cases share the files written at the top of their test,
// which makes the order of writing and running matter.
class RoomsToolTest : public ::testing::Test {
protected:
    // The result goes unquoted into argument strings as well as into file calls, so the folder's
    // path must hold nothing that a shell would split or expand.
    std::string path(const std::string& name) const { return folder_.path(name); }
    ToolRun tool(const std::string& args) const { return testing::runRoomsTool(args, folder_); }
    static std::string read(const std::string& p) { return testing::readFileText(p); }

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the tool runs. Opening it this way also truncates, which lets a loop reuse one name.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // Pads to the 28 rows of 42 cells that a room has, counting rows by their newlines. Each row
    // passed in must therefore end in one: grid(row("LA")) counts 1 and adds 27. Rows past 28 are
    // not cut off.
    static std::string grid(const std::string& firstRows) {
        std::string g = firstRows;
        int rows = 0;
        for (char ch : g) rows += ch == '\n';
        for (; rows < 28; ++rows) g += std::string(42, '.') + "\n";
        return g;
    }

    // Counts bytes, so "L.L.A" gets 37 dots. A start longer than 42 would wrap the unsigned
    // subtraction and make the string constructor throw; rows with letters outside ASCII are put
    // together by hand instead.
    static std::string row(const std::string& start) { return start + std::string(42 - start.size(), '.') + "\n"; }

    // GoogleTest builds a new fixture object for each test, so this member is constructed anew
    // each time and files are shared only within one test.
    testing::ScratchFolder folder_{"tool"};
};

TEST_F(RoomsToolTest, BuildShowBuildGivesTheSameBytes) {
    // The first room's solution adds up to 4 + 10 + 1 + 1 = 16 steps, the number list must print
    // below. The second has no solution line and must list 0. Both list 2 objects, because the
    // target A is not counted.
    write("a.room", "name: Eerste\nbonus: 300\npattern: 1\nsolution: L*4 N*10 T H\ngrid:\n" +
                        grid(row("") + row("") + row("L...Q") + row("44444A4")) +
                        "---\nname: Tweede\nbonus: 0\npattern: 13\ngrid:\n" +
                        grid(row("") + row("") + row("X..L") + row("") + row("") + row("A")));
    // Takes the bonus to the top of an unsigned 16-bit value and puts a two-byte UTF-8 letter in
    // the name, so both must survive the round trip.
    write("b.room", "name: Derde é\nbonus: 65535\npattern: 0\ngrid:\n" + grid(row("") + row("") + row("LA")));
    ASSERT_EQ(tool("build " + path("a.room") + " " + path("b.room") + " -o " + path("r.dat")).code, 0);
    // Records have a fixed size of 2556 bytes and follow the order of the arguments: two rooms
    // from a.room, then one from b.room.
    EXPECT_EQ(fs::file_size(path("r.dat")), 3u * 2556);

    // Room numbers start at 1 while offsets start at 0, so room 2 is compared with the 2556 bytes
    // from offset 2556 on. Comparing bytes catches any field that show leaves out or build reads
    // differently.
    for (int n = 1; n <= 3; ++n) {
        const ToolRun show = tool("show " + path("r.dat") + " " + std::to_string(n));
        ASSERT_EQ(show.code, 0) << show.err;
        EXPECT_EQ(show.err, "");
        write("back.room", show.out);
        ASSERT_EQ(tool("build " + path("back.room") + " -o " + path("one.dat")).code, 0);
        const std::string whole = read(path("r.dat"));
        EXPECT_EQ(read(path("one.dat")), whole.substr(static_cast<std::size_t>(n - 1) * 2556, 2556)) << n;
    }
    // The byte comparison would also pass if show wrote out all 16 letters; this pins the short
    // notation with repeats.
    const ToolRun show = tool("show " + path("r.dat") + " 1");
    EXPECT_NE(show.out.find("solution: L*4 N*10 T H\n"), std::string::npos) << show.out;

    const ToolRun list = tool("list " + path("r.dat"));
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out,
              "1 \"Eerste\" bonus=300 pattern=1 objects=2 steps=16 check=ok\n"
              "2 \"Tweede\" bonus=0 pattern=13 objects=2 steps=0 check=ok\n"
              "3 \"Derde é\" bonus=65535 pattern=0 objects=1 steps=0 check=ok\n");
    EXPECT_EQ(tool("check " + path("r.dat")).code, 0);
}

TEST_F(RoomsToolTest, CheckListsEveryFault) {
    // Room 1 has neither a player nor a target, which gives two faults. Room 2 has two players,
    // and an R in column 42: a rock is two columns wide, so it reaches past the edge.
    write("bad.room", "name: Geen speler\nbonus: 1\npattern: 0\ngrid:\n" + grid(row("Q")) +
                          "---\nname: Twee\nbonus: 1\npattern: 0\ngrid:\n" + grid(row("L.L.A") + row("") +
                          std::string(41, '.') + "R\n"));
    // These faults do not stop a build; it is check that turns them into exit code 1.
    ASSERT_EQ(tool("build " + path("bad.room") + " -o " + path("bad.dat")).code, 0);
    // Appending makes the file 2 * 2556 + 4 = 5116 bytes, so 4 bytes remain after the last whole
    // record.
    std::ofstream(path("bad.dat"), std::ios::binary | std::ios::app) << "tail";
    const ToolRun check = tool("check " + path("bad.dat"));
    EXPECT_EQ(check.code, 1);
    for (const char* fault : {"room 1 \"Geen speler\": holds 0 Zembrilotes", "room 1 \"Geen speler\": has no target",
                              "room 2 \"Twee\": holds 2 Zembrilotes", "room 2 \"Twee\": 1 objects reach past",
                              "the last 4 bytes are a partial record"}) {
        EXPECT_NE(check.out.find(fault), std::string::npos) << fault << "\n" << check.out;
    }
}

// What spoils the picture: anything but empty cells and plain walls under
// the status fields (the score's label and box in the top left corner, the
// spades' in the bottom right), and a blob set into earth.
TEST_F(RoomsToolTest, CheckNamesWhatSpoilsThePicture) {
    struct Case {
        std::string firstRows;
        // Must be two complete rows with their newlines, since the loop pads only up to row 26.
        std::string lastRows;  // rows 27 and 28
        std::string fault;     // "" when the room is sound
    };
    const std::string plainBottom = std::string(42, '.') + "\n" + std::string(42, '4') + "\n";
    // Cells are named (column, row), counted from 1: the y in "444y" is (4, 1), and the z after 38
    // walls is (39, 28). For the blob at (6, 5), walls on all four sides are a fault, and so are
    // walls only to the right and below. Walls only left and right are sound, as is another blob
    // beside it.
    const Case cases[] = {
        {row("4444") + row("4444L.A"), plainBottom, ""},
        {row("444y") + row("....L.A"), plainBottom, "cell (4, 1) lies under the \"score\" field"},
        {row("....") + row(".#..L.A"), plainBottom, "cell (2, 2) lies under the \"score\" field"},
        {row("") + row("....Q.L.A"), plainBottom, ""},  // column 5: past the box
        {row("") + row("..Q.L.A"), plainBottom, "cell (3, 2) lies under the \"score\" field"},
        {row("") + row("....L.A"), std::string(41, '.') + "$\n" + std::string(42, '4') + "\n",
         "cell (42, 27) lies under the \"spades\" field"},
        {row("") + row("....L.A"), std::string(42, '.') + "\n" + std::string(38, '4') + "z444\n",
         "cell (39, 28) lies under the \"spades\" field"},
        {row("") + row("....L.A") + row("") + row(".....4") + row("....424") + row(".....4"), plainBottom,
         "the blob at (6, 5) is set into earth"},
        {row("") + row("....L.A") + row("") + row("") + row("....424") + row(""), plainBottom, ""},  // sky above and below
        {row("") + row("....L.A") + row("") + row("") + row(".....24") + row(".....4"), plainBottom,
         "the blob at (6, 5) is set into earth"},
        {row("") + row("....L.A") + row("") + row("") + row(".....23"), plainBottom, ""},  // blobs in the sky
    };
    for (const Case& c : cases) {
        std::string g = c.firstRows;
        int rows = 0;
        for (char ch : g) rows += ch == '\n';
        // Stops at 26 instead of using grid(), which would fill the bottom rows that the case
        // supplies itself.
        for (; rows < 26; ++rows) g += std::string(42, '.') + "\n";
        write("look.room", "name: Look\nbonus: 1\npattern: 1\ngrid:\n" + g + c.lastRows);
        ASSERT_EQ(tool("build " + path("look.room") + " -o " + path("look.dat")).code, 0) << c.firstRows;
        const ToolRun check = tool("check " + path("look.dat"));
        if (c.fault.empty()) {
            EXPECT_EQ(check.code, 0) << c.firstRows << check.out;
        } else {
            EXPECT_EQ(check.code, 1) << c.fault;
            EXPECT_NE(check.out.find("room 1 \"Look\": " + c.fault), std::string::npos) << c.fault << "\n" << check.out;
        }
    }
}

TEST_F(RoomsToolTest, BadInputGetsAMessageAndExitCodeOne) {
    write("empty.dat", "");
    write("short.dat", std::string(1000, 'x'));
    // Exactly one record long, so it passes the size test and fails only on its check value.
    write("garbage.dat", std::string(2556, '\xA7'));
    write("bad.room", "name: X\nbonus: 1\npattern: 0\ngrid:\n...\n");
    write("good.room", "name: X\nbonus: 1\npattern: 0\ngrid:\n" + grid(row("LA")));
    struct Case {
        std::string args;
        std::string message;
    };
    // Asking for room 2 of the garbage file reports the range 1..1, not the damage in room 1. The
    // build with a missing second source shows that a good first source alone must not produce an
    // output file.
    const Case cases[] = {
        {"list " + path("missing.dat"), "no such file"},
        {"list " + folder_.dir().string(), "is a directory"},
        {"show " + path("empty.dat") + " 1", "is empty"},
        {"check " + path("short.dat"), "shorter than one room record"},
        {"list " + path("garbage.dat"), "1 rooms fail their check value"},
        {"show " + path("garbage.dat") + " 1", "check value does not match"},
        {"show " + path("garbage.dat") + " 2", "holds rooms 1..1"},
        {"check " + path("garbage.dat"), "3 faults"},
        {"build " + path("bad.room") + " -o " + path("out.dat"), "bad.room:5: grid row 1 has 3 characters"},
        {"build " + path("good.room") + " " + path("missing.room") + " -o " + path("out.dat"), "no such file"},
        {"build " + folder_.dir().string() + " -o " + path("out.dat"), "is a directory"},
    };
    for (const Case& k : cases) {
        const ToolRun run = tool(k.args);
        EXPECT_EQ(run.code, 1) << k.args;
        EXPECT_NE(run.err.find(k.message), std::string::npos) << k.args << "\n" << run.err;
        // No case may create out.dat, so one left behind by an earlier case fails the later ones
        // too; look at the first failure.
        EXPECT_FALSE(fs::exists(path("out.dat"))) << "no partly written file after: " << k.args;
    }
}

TEST_F(RoomsToolTest, UsageErrorsGetExitCodeTwoAndAPointerToTheHelp) {
    write("good.room", "name: X\nbonus: 1\npattern: 0\ngrid:\n" + grid(row("LA")));
    ASSERT_EQ(tool("build " + path("good.room") + " -o " + path("r.dat")).code, 0);
    struct Case {
        std::string args;
        std::string message;  // on standard error
    };
    // A room number that is not a number is a usage error with code 2, whereas a number outside
    // the file, tested above, gives 1.
    const Case cases[] = {
        {"", "usage: zembrilote-rooms COMMAND"},
        {"frobnicate", "unknown command \"frobnicate\"\nRun \"zembrilote-rooms --help\""},
        {"--frobnicate", "unknown command \"--frobnicate\""},
        {"build " + path("good.room"), "usage: build SOURCE... -o FILE\nRun \"zembrilote-rooms help build\""},
        {"build " + path("good.room") + " -o " + path("a.dat") + " -o " + path("b.dat"), "one output file"},
        {"list", "usage: list FILE"},
        {"check " + path("r.dat") + " " + path("r.dat"), "usage: check FILE"},
        {"show " + path("r.dat"), "usage: show FILE N"},
        {"show " + path("r.dat") + " first", "room number \"first\" is not a number"},
        {"play " + path("r.dat") + " 1 --max-steps 0", "--max-steps"},
        {"play " + path("r.dat") + " 1 --frob", "usage: play"},
        {"verify", "usage: verify FILE"},
        {"help frobnicate", "unknown command \"frobnicate\""},
        {"help build list", "usage: help COMMAND"},
    };
    for (const Case& k : cases) {
        const ToolRun run = tool(k.args);
        EXPECT_EQ(run.code, 2) << k.args;
        EXPECT_NE(run.err.find(k.message), std::string::npos) << k.args << "\n" << run.err;
        // The message must go to standard error alone, so that redirected output does not pick up
        // usage text.
        EXPECT_EQ(run.out, "") << k.args;
    }
    // With two -o options the command is refused before the first output is written.
    EXPECT_FALSE(fs::exists(path("a.dat")));
}

TEST_F(RoomsToolTest, HelpAndVersionGoToStandardOutput) {
    const ToolRun help = tool("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    // Every command is listed with its synopsis.
    for (const char* line : {"\n  build SOURCE... -o FILE ", "\n  list FILE ", "\n  show FILE N ", "\n  check FILE ",
                             "\n  render FILE N -o OUT.png", "\n  play FILE N ", "\n  verify FILE "}) {
        // The newline and two spaces in front tie each synopsis to the start of a line, so a
        // mention inside other text does not count.
        EXPECT_NE(help.out.find(line), std::string::npos) << line << "\n" << help.out;
    }
    EXPECT_EQ(tool("-h").out, help.out);
    EXPECT_EQ(tool("help").out, help.out);

    const ToolRun version = tool("--version");
    EXPECT_EQ(version.code, 0);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    // ZEMBRILOTE_VERSION must be a string literal, as it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(version.out.rfind("zembrilote-rooms (Zembrilote) " ZEMBRILOTE_VERSION "\n", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("GPLv3+"), std::string::npos);

    struct Case {
        std::string args;
        std::string expected;  // the start of standard output
    };
    // Covers both ways to ask for a command's help, "help render" and "render --help", and the
    // short -h.
    const Case cases[] = {
        {"help render", "usage: zembrilote-rooms render FILE N -o OUT.png [--scale S] [--step K]\n\n"},
        {"render --help", "usage: zembrilote-rooms render FILE N"},
        {"build -h", "usage: zembrilote-rooms build SOURCE... -o FILE\n\nBuilds every room"},
        {"help verify", "usage: zembrilote-rooms verify FILE [--golden GOLDEN | --write-golden GOLDEN]\n\nPlays the stored solution"},
    };
    for (const Case& k : cases) {
        const ToolRun run = tool(k.args);
        EXPECT_EQ(run.code, 0) << k.args;
        EXPECT_EQ(run.out.rfind(k.expected, 0), 0u) << k.args << "\n" << run.out;
        EXPECT_EQ(run.err, "") << k.args;
    }
    EXPECT_NE(tool("help render").out.find("--scale S     1, 1.25, 1.5 or 2"), std::string::npos);
}

TEST_F(RoomsToolTest, AFailedBuildKeepsTheOldFile) {
    write("good.room", "name: X\nbonus: 1\npattern: 0\ngrid:\n" + grid(row("LA")));
    // Ends before pattern and grid. It is given second below, so the build fails after a source
    // that is good by itself.
    write("bad.room", "name: X\nbonus: 1\n");
    ASSERT_EQ(tool("build " + path("good.room") + " -o " + path("r.dat")).code, 0);
    const std::string before = read(path("r.dat"));
    EXPECT_EQ(tool("build " + path("good.room") + " " + path("bad.room") + " -o " + path("r.dat")).code, 1);
    EXPECT_EQ(read(path("r.dat")), before);
}

// Input written to harm or to mislead: the tool neither passes control bytes
// to the terminal nor destroys a source, and says what a limit is.
TEST_F(RoomsToolTest, HostileInputIsRefusedOrShownSafely) {
    // Kept in a variable for the comparison at the end. The one-step solution is what the render
    // case runs past with --step 500.
    const std::string good = "name: X\nbonus: 1\npattern: 0\nsolution: L\ngrid:\n" + grid(row("LA"));
    write("good.room", good);
    write("bell.room", "name: X\n\abell: 1\n");
    // 40 dots and a two-byte letter make 42 bytes but 41 characters, so a count of bytes would
    // wrongly accept the row.
    write("narrow.room", "name: X\nbonus: 1\npattern: 0\ngrid:\n" + grid(std::string(40, '.') + "\xC3\xA9\n"));
    // Here the row does have 42 characters, so the length passes and the letter itself is refused,
    // at column 42.
    write("wide.room", "name: X\nbonus: 1\npattern: 0\ngrid:\n" + grid(std::string(41, '.') + "\xC3\xA9\n"));
    write("nobody.room", "name: Empty\nbonus: 1\npattern: 0\ngrid:\n" + grid(row("A")));
    write("crowd.room", "name: Crowd\nbonus: 1\npattern: 0\ngrid:\n" + grid(row("LLA")));
    write("huge.room", "");
    // 8 * 2^30 bytes is the 8192 MB in the expected message. The wide type is needed because the
    // shift would overflow an int.
    std::filesystem::resize_file(path("huge.room"), std::uintmax_t{8} << 30);  // sparse: no blocks written
    // Opening a pipe for reading normally waits for a writer, and none exists here, so the tool
    // has to look at the file type first or the test would hang.
    ASSERT_EQ(::mkfifo(path("pipe.room").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("pipe.dat").c_str(), 0600), 0);
    ASSERT_EQ(tool("build " + path("good.room") + " -o " + path("r.dat")).code, 0);
    struct Case {
        const char* what;
        std::string args;
        bool ok;
        std::string message;
    };
    // The arguments pass through a shell, so printf puts real control bytes on the command line,
    // and the messages must show them as text such as \x1b. The "/./" path names the same file
    // with a different string, so comparing names is not enough. 10001 is one past the repeat
    // limit. Cases marked true succeed and still print a warning.
    const Case cases[] = {
        {"escape codes in --steps", "play " + path("r.dat") + " 1 --steps \"$(printf 'L\\033[2J')\"", false,
         "\\x1b[2J"},
        {"a bell in a key", "build " + path("bell.room") + " -o " + path("o.dat"), false, "unknown key \"\\x07bell\""},
        {"escape codes as a command", "\"$(printf '\\033]0;x\\007')\"", false, "unknown command \"\\x1b]0;x\\x07\""},
        {"output names its input", "build " + path("good.room") + " -o " + path("good.room"), false, "is also an input"},
        {"the same input by another path",
         "build " + path("good.room") + " -o " + folder_.dir().string() + "/./good.room", false, "is also an input"},
        {"a repeat past the limit", "play " + path("r.dat") + " 1 --steps 'L*10001'", false,
         "a repeat is at most 10000"},
        {"a row counted in characters", "build " + path("narrow.room") + " -o " + path("o.dat"), false,
         "grid row 1 has 41 characters, not 42"},
        {"a letter outside ASCII", "build " + path("wide.room") + " -o " + path("o.dat"), false,
         "column 42: a letter outside ASCII"},
        {"no Zembrilote", "build " + path("nobody.room") + " -o " + path("o.dat"), true,
         "warning: " + path("nobody.room") + ": room 1 \"Empty\": holds 0 Zembrilotes"},
        {"two", "build " + path("crowd.room") + " -o " + path("o.dat"), true, "room 1 \"Crowd\": holds 2 Zembrilotes"},
        {"an 8 GB source", "build " + path("huge.room") + " -o " + path("o.dat"), false,
         path("huge.room") + ": is 8192 MB; a room source is at most 4 MB"},
        {"a pipe as a source", "build " + path("pipe.room") + " -o " + path("o.dat"), false,
         path("pipe.room") + ": is not a regular file"},
        {"a pipe as a room file", "list " + path("pipe.dat"), false, path("pipe.dat") + ": is not a regular file"},
        {"a pipe as the output", "build " + path("good.room") + " -o " + path("pipe.dat"), false,
         "cannot replace " + path("pipe.dat") + ": it is not a regular file"},
        {"render past the solution", "render " + path("r.dat") + " 1 -o " + path("o.png") + " --step 500", true,
         "--step 500: the stored solution's play ends ("},
    };
    for (const Case& c : cases) {
        const ToolRun run = tool(c.args);
        // Compares only success with failure, because the table mixes usage errors (2) with bad
        // input (1).
        EXPECT_EQ(run.code == 0, c.ok) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << "\n" << run.err;
        for (char ch : run.err) {
            // Where char is signed, bytes from 128 up are negative and skip the range test, so
            // UTF-8 in a message is allowed. Newline is the one control character let through; 127
            // is DEL.
            EXPECT_FALSE((ch > 0 && ch < 32 && ch != '\n') || ch == 127) << c.what << ": raw control byte " << int(ch);
        }
    }
    // Two cases above named this file as their output.
    EXPECT_EQ(read(path("good.room")), good) << "the source is still text";
}

// build -o through a link replaces the file it points to and keeps the link,
// as the game writes ROOMS.DAT and TOPSAVE.SAV.
TEST_F(RoomsToolTest, BuildWritesThroughALink) {
    write("good.room", "name: X\nbonus: 1\npattern: 0\ngrid:\n" + grid(row("LA")));
    write("real.dat", "old");
    // The target is relative and is resolved from the folder that holds the link, not from the
    // directory the tool runs in.
    std::filesystem::create_symlink("real.dat", path("ROOMS.DAT"));
    ASSERT_EQ(tool("build " + path("good.room") + " -o " + path("ROOMS.DAT")).code, 0);
    // Renaming a new file onto the link's own name would turn it into a regular file and fail
    // here.
    EXPECT_TRUE(std::filesystem::is_symlink(path("ROOMS.DAT")));
    // One record replaces the 3 bytes of "old", so the size shows that the write reached the
    // target.
    EXPECT_EQ(std::filesystem::file_size(path("real.dat")), 2556u);
}

}  // namespace
}  // namespace zem
