// The game's command line: zembrilote [ROOMFILE] [--room N], --help and
// --version. A room file given (or a room source, *.room, built in memory)
// is played in place of ROOMS.DAT in the current folder; --room N starts each
// session's first game at room N, without the demo. What is wrong with the
// arguments, or with the file they name, is said before any window opens.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace zem {

struct GameArguments {
    std::string roomFile;  // absolute; "" for ROOMS.DAT in the current folder
    int firstRoom = 0;     // 0 for the demo, then room 1
};

struct CommandLineResult {
    enum class Action { play, exit };
    Action action = Action::play;
    int exitCode = 0;  // with exit: 0 after --help or --version, 1 a bad file, 2 a usage error
    QString output;    // for standard output
    QString error;     // for standard error
    GameArguments arguments;
};

// Whether the arguments only ask for --help or --version, which need no
// window (and so no display).
bool asksOnlyForText(int argc, char** argv);

// arguments as QCoreApplication::arguments() gives them, program name first.
// Reads the room file named to check it: a room file must open for reading
// and writing, a source must build, and --room N must name one of its rooms.
CommandLineResult parseGameCommandLine(const QStringList& arguments);

}  // namespace zem
