// The game's command line: help and version, usage errors (exit 2), room
// files and sources that cannot be played (exit 1), what a playable command
// line hands to the game; and the names Qt keeps its own files under.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <fstream>
#include <string>
#include <vector>

#include "playfield/room_file.h"
#include "playfield/room_source_file.h"
#include "shell/qt/app_identity.h"
#include "shell/qt/command_line.h"
#include "tests/support/scratch_folder.h"

namespace zem {
namespace {

namespace fs = std::filesystem;
using Action = CommandLineResult::Action;

// Gives the text of a small valid room: four header lines, then 28 grid rows of 42 characters. The
// first row is "L.A" and 39 dots, 3 + 39 = 42; the other 27 are all dots.
std::string roomText(const std::string& name) {
    std::string text = "name: " + name + "\nbonus: 10\npattern: 0\ngrid:\n";
    text += "L.A" + std::string(39, '.') + "\n";
    for (int r = 2; r <= 28; ++r) text += std::string(42, '.') + "\n";
    return text;
}

// Lays out a scratch folder with one file for each way a room file can be good or bad, and makes
// it the current folder, so that the tests can name the files relatively and expect absolute paths
// back.
class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete before anything reads it. The "---" line parts the two rooms.
        std::ofstream(path("lab.room"), std::ios::binary) << roomText("One") + "---\n" + roomText("Two");
        // The bad value stands on the second line, which is why the message is expected to carry
        // ":2: ".
        std::ofstream(path("broken.room"), std::ios::binary) << "name: Broken\nbonus: lots\n";
        std::ofstream(path("empty.dat"), std::ios::binary) << "";
        std::vector<RoomRecord> records;
        std::string message;
        EXPECT_TRUE(loadRoomSource(path("lab.room"), records, message)) << message;
        records.insert(records.end(), records.begin(), records.end());
        EXPECT_TRUE(writeRoomFile(path("four.dat"), records));
        // Noise: one record that is no room, and a part of one.
        std::string noise(5000, '\0');
        // A fixed seed gives the same noise in every run, so the test cannot pass or fail by
        // chance. The multiplication wraps around in unsigned arithmetic, and the top byte is
        // taken because the low bits of such a generator repeat after a short cycle.
        std::uint32_t seed = 12345;
        for (char& c : noise) {
            seed = seed * 1103515245u + 12345u;
            c = static_cast<char>(seed >> 24);
        }
        std::ofstream(path("noise.dat"), std::ios::binary) << noise;
        // A room of 120 spades: more objects than the table holds.
        std::string crowded = roomText("Crowded");
        // Starts after "grid:\n" (6 characters) and two rows of 43, line break included, so the
        // first two rows stay as they are. Every second cell becomes a spade: columns 0 to 40 take
        // 21, the next step lands on the line break and is moved on to column 0 of the next row.
        // 120 spades fill five rows (105) and put 15 in a sixth.
        for (std::size_t at = crowded.find("grid:\n") + 6 + 43 * 2, n = 0; n < 120; at += 2, ++n) {
            if (crowded[at] == '\n') ++at;
            crowded[at] = '@';
        }
        std::vector<RoomRecord> crowd;
        EXPECT_TRUE(std::ofstream(path("crowded.room"), std::ios::binary) << crowded);
        // Reading the text succeeds in spite of the 120 spades: the limit on moving objects is not
        // applied here but when the command line is checked.
        EXPECT_TRUE(loadRoomSource(path("crowded.room"), crowd, message)) << message;
        // A good room goes first, so the crowded one is room 2. The message must name that number,
        // which shows that the check goes past the first room.
        crowd.insert(crowd.begin(), records.front());
        EXPECT_TRUE(writeRoomFile(path("crowded.dat"), crowd));
        fs::create_directory(folder_.dir() / "folder");
        // Pipes: checked without waiting for a writer.
        ::mkfifo(path("pipe.dat").c_str(), 0600);
        ::mkfifo(path("pipe.room").c_str(), 0600);
        QDir::setCurrent(QString::fromStdString(folder_.dir().string()));
    }
    // Leaves the scratch folder first: this body runs before folder_ is destroyed, and other tests
    // must not be left in a folder that belongs to this one.
    ~CommandLineTest() override { QDir::setCurrent(QString::fromStdString(before_.string())); }

    std::string path(const std::string& name) const { return folder_.path(name); }

    // Puts a program name in front, as a real argument list has one. It is a full path, yet the
    // messages are expected to begin with plain "zembrilote".
    static CommandLineResult parse(const std::vector<std::string>& args) {
        QStringList list{QStringLiteral("/usr/games/zembrilote")};
        for (const std::string& a : args) list << QString::fromStdString(a);
        return parseGameCommandLine(list);
    }

    // Initialised before the constructor's body runs, so it holds the folder from before
    // setCurrent.
    const fs::path before_ = fs::current_path();
    testing::ScratchFolder folder_{"cmdline"};
};

TEST_F(CommandLineTest, HelpAndVersionAreTextOnly) {
    const CommandLineResult help = parse({"--help"});
    EXPECT_EQ(help.action, Action::exit);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.error, "");
    EXPECT_TRUE(help.output.startsWith("Usage: zembrilote [options] [ROOMFILE]\n")) << help.output.toStdString();
    for (const char* part : {"-h, --help", "-v, --version", "--room <N>", "ROOMFILE", "(*.room)"}) {
        EXPECT_TRUE(help.output.contains(part)) << part;
    }
    EXPECT_EQ(parse({"-h"}).output, help.output);
    // Help wins over what else is wrong on the line.
    EXPECT_EQ(parse({"missing.dat", "--help"}).exitCode, 0);

    const CommandLineResult version = parse({"--version"});
    EXPECT_EQ(version.action, Action::exit);
    EXPECT_EQ(version.exitCode, 0);
    // The version macro is a string literal, joined to its neighbours when compiled, so the test
    // follows the version the build sets.
    EXPECT_TRUE(version.output.startsWith("zembrilote (Zembrilote) " ZEMBRILOTE_VERSION "\n"))
        << version.output.toStdString();
    EXPECT_TRUE(version.output.contains("GPLv3+"));
    EXPECT_EQ(parse({"-v"}).output, version.output);

    struct Case {
        std::vector<const char*> args;
        bool textOnly;
    };
    // The request counts wherever it stands, even after an option with a value. After "--" it is a
    // file name, and "--helpme" is not taken for "--help"; an empty line asks for nothing.
    const Case cases[] = {
        {{"--help"}, true},      {{"lab.room", "-v"}, true}, {{"--room", "2", "--version"}, true},
        {{"lab.room"}, false},   {{"--", "--help"}, false},  {{"--helpme"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        // Built by hand in the form main receives. The const_cast is there for the parameter type
        // alone: these are string literals, so asksOnlyForText must not write to them.
        std::vector<char*> argv{const_cast<char*>("zembrilote")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(asksOnlyForText(static_cast<int>(argv.size()), argv.data()), c.textOnly) << c.args.size();
    }
}

TEST_F(CommandLineTest, WhatCannotBePlayedIsSaidBeforeAnyWindow) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string error;  // a part of standard error
    };
    // Code 2 is for a line that is wrong in itself or asks for a room the file does not have, code
    // 1 for a file that cannot be played. Files are given by relative name, but the messages must
    // show the absolute path. The pipes have no writer, so opening one to read would hang the test
    // instead of failing it.
    const Case cases[] = {
        {{"--frobnicate"}, 2, "zembrilote: Unknown option 'frobnicate'.\nRun \"zembrilote --help\""},
        {{"--room"}, 2, "Missing value after '--room'"},
        {{"lab.room", "four.dat"}, 2, "give one room file at most, not 2"},
        {{"lab.room", "--room", "x"}, 2, "--room takes a room number from 1, not \"x\""},
        {{"lab.room", "--room", "0"}, 2, "--room takes a room number from 1, not \"0\""},
        {{"lab.room", "--room", "3"}, 2, "--room 3: " + path("lab.room") + " holds rooms 1..2"},
        {{"four.dat", "--room=5"}, 2, "--room 5: " + path("four.dat") + " holds rooms 1..4"},
        {{"missing.dat"}, 1, "zembrilote: " + path("missing.dat") + ": no such file\n"},
        {{"missing.room"}, 1, path("missing.room") + ": no such file"},
        {{"folder"}, 1, path("folder") + ": is a directory"},
        {{"broken.room"}, 1, path("broken.room") + ":2: "},
        {{"empty.dat"}, 1, path("empty.dat") + ": holds no rooms"},
        {{"pipe.dat"}, 1, path("pipe.dat") + ": is not a regular file"},
        {{"pipe.room"}, 1, path("pipe.room") + ": is not a regular file"},
        {{"noise.dat"}, 1, path("noise.dat") + ": room 1 is damaged (its check value does not match)"},
        {{"crowded.dat"}, 1, path("crowded.dat") + ": room 2 holds more than 100 moving objects"},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = parse(c.args);
        EXPECT_EQ(r.action, Action::exit) << c.args[0];
        EXPECT_EQ(r.exitCode, c.code) << c.args[0];
        // Only a part is compared, so the rest of the message may be reworded without touching
        // this table.
        EXPECT_TRUE(r.error.contains(QString::fromStdString(c.error)))
            << c.args[0] << "\n" << r.error.toStdString();
        // Errors go to the error text alone, leaving standard output empty for whoever reads it
        // from a script.
        EXPECT_EQ(r.output, "") << c.args[0];
    }
}

// Run where there is no display (a terminal without X), the game still says
// what is wrong with its command line and exits with that code, instead of
// aborting because no window can be opened.
TEST_F(CommandLineTest, WithoutADisplayALineThatCannotBePlayedIsStillSaid) {
    struct Case {
        QStringList args;
        int code;
        std::string error;
    };
    const Case cases[] = {
        {{"--room", "0"}, 2, "--room takes a room number from 1, not \"0\""},
        {{"--frobnicate"}, 2, "Unknown option 'frobnicate'"},
        {{QString::fromStdString(path("missing.room"))}, 1, path("missing.room") + ": no such file"},
    };
    for (const Case& c : cases) {
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables the child has neither a display to connect to nor a platform
        // chosen for it, such as the offscreen one the tests may run on.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(name));
        game.setProcessEnvironment(env);
        // Starts the real program from the build folder, so it has to be built before this test
        // runs.
        game.start(QStringLiteral(ZEMBRILOTE_BUILD_DIR "/app/zembrilote"), c.args);
        // Gives up after 20 seconds. The QProcess destructor then kills a game that is still
        // running.
        ASSERT_TRUE(game.waitForFinished(20000)) << c.args.join(' ').toStdString();
        const std::string error = game.readAllStandardError().toStdString();
        // Checked apart from the code, because an abort ends the process by a signal and its exit
        // code then means nothing.
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << c.args.join(' ').toStdString() << "\n" << error;
        EXPECT_EQ(game.exitCode(), c.code) << c.args.join(' ').toStdString() << "\n" << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(CommandLineTest, APlayableLineNamesTheFileAbsolutelyAndTheFirstRoom) {
    struct Case {
        std::vector<std::string> args;
        std::string roomFile;
        int firstRoom;
    };
    // A firstRoom of 0 means that no room was asked for. "./lab.room" must come back without the
    // "./", and the option may stand before or after the file.
    const Case cases[] = {
        {{}, "", 0},
        {{"lab.room"}, path("lab.room"), 0},
        {{"./lab.room", "--room", "2"}, path("lab.room"), 2},
        {{"--room=4", path("four.dat")}, path("four.dat"), 4},
        {{"--room", "7"}, "", 7},  // ROOMS.DAT is not here: the game looks for it as always
    };
    for (const Case& c : cases) {
        const CommandLineResult r = parse(c.args);
        EXPECT_EQ(r.action, Action::play) << r.error.toStdString();
        EXPECT_EQ(r.arguments.roomFile, c.roomFile);
        EXPECT_EQ(r.arguments.firstRoom, c.firstRoom);
    }

    // With ROOMS.DAT in the folder, --room is held against it.
    fs::copy_file(path("four.dat"), path("ROOMS.DAT"));
    // Rooms 4 and 5 are the two sides of the limit: the last room is accepted and the next one is
    // a usage error.
    EXPECT_EQ(parse({"--room", "4"}).action, Action::play);
    const CommandLineResult beyond = parse({"--room", "5"});
    EXPECT_EQ(beyond.exitCode, 2);
    EXPECT_TRUE(beyond.error.contains("ROOMS.DAT holds rooms 1..4")) << beyond.error.toStdString();
}

TEST(ApplicationIdentity, QtKeepsItsOwnFilesUnderTheGamesName) {
    testing::ScratchFolder config("config");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Points Qt's settings at an empty folder before anything is written, so the files found at
    // the end come from this test and the user's own settings are left alone.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.dir().string()));
    setApplicationIdentity();
    applyApplicationIdentity();
    EXPECT_EQ(QCoreApplication::organizationName(), "zembrilote");
    EXPECT_EQ(QCoreApplication::applicationName(), "Zembrilote");
    EXPECT_EQ(QCoreApplication::applicationVersion(), ZEMBRILOTE_VERSION);
    EXPECT_EQ(QGuiApplication::desktopFileName(), kDesktopId);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Zembrilote");
    // The window icon, drawn from the SVG at build time, in every size.
    const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    // Having a size listed does not show that anything is painted, so one pixel is looked at: 24
    // is the middle of the 48-pixel width, 40 lies near the bottom.
    EXPECT_FALSE(gameIcon().pixmap(48).toImage().pixelColor(24, 40).alpha() == 0) << "drawn, not blank";
    {
        // The file dialog writes its history when it goes.
        QFileDialog dialog;
        // Uses Qt's own dialog, so the test does not depend on the one the desktop provides.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    }
    // Qt normally keeps this file directly in the configuration folder, shared between programs.
    // It must be in the game's own subfolder and, by the next check, not in the shared place. The
    // dialog's block has to end first, since the file is written when the dialog is destroyed.
    EXPECT_TRUE(fs::exists(config.dir() / "zembrilote" / "QtProject.conf"));
    EXPECT_FALSE(fs::exists(config.dir() / "QtProject.conf"));
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

}  // namespace
}  // namespace zem
