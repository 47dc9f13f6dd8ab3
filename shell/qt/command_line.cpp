// The game's options and the check of the room file they name; see
// command_line.h.
#include "shell/qt/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

#include "playfield/room_file.h"
#include "playfield/room_file_check.h"
#include "playfield/room_source_file.h"

#ifndef ZEMBRILOTE_VERSION
#error "ZEMBRILOTE_VERSION is set by the build"
#endif

namespace zem {

namespace {

// The translation context of the texts below.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

QString qs(const std::string& text) { return QString::fromStdString(text); }

CommandLineResult exitWith(int code, const QString& error) {
    CommandLineResult result;
    result.action = CommandLineResult::Action::exit;
    result.exitCode = code;
    result.error = "zembrilote: " + error + "\n";
    return result;
}

CommandLineResult usageError(const QString& error) {
    CommandLineResult result = exitWith(2, error);
    result.error += CommandLine::tr("Run \"zembrilote --help\" for the options.") + "\n";
    return result;
}

QString versionText() {
    return QStringLiteral("zembrilote (Zembrilote) " ZEMBRILOTE_VERSION "\n") +
           CommandLine::tr("Copyright (C) 2026 the Zembrilote developers\n"
              "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

// The rooms the game would play from the file at path (at most 200), or
// false with the reason. A room file that cannot be written still plays; one
// with a room that would stop the game at its set-up does not.
bool countRooms(const std::string& path, int& rooms, QString& why) {
    if (isRoomSourceName(path)) {
        std::vector<RoomRecord> records;
        std::string message;
        if (!loadRoomSource(path, records, message)) {
            why = qs(message);
            return false;
        }
        rooms = static_cast<int>(records.size());
    } else {
        RoomFile file;
        std::string error;
        if (!file.open(path, RoomFile::Mode::ReadOnly, &error)) {
            why = qs(error);
            return false;
        }
        rooms = std::min(file.recordCount(), kMaxPlayableRooms);
        const BrokenRoom broken = firstBrokenRoom(file, rooms);
        if (broken.why == BrokenRoom::Why::checkValue) {
            why = CommandLine::tr("%1: room %2 is damaged (its check value does not match)").arg(qs(path)).arg(broken.room);
            return false;
        }
        if (broken.why == BrokenRoom::Why::tooManyObjects) {
            why = CommandLine::tr("%1: room %2 holds more than 100 moving objects").arg(qs(path)).arg(broken.room);
            return false;
        }
    }
    if (rooms == 0) {
        why = CommandLine::tr("%1: holds no rooms").arg(qs(path));
        return false;
    }
    return true;
}

}  // namespace

bool asksOnlyForText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0) return false;
        for (const char* option : {"-h", "--help", "-v", "--version"}) {
            if (std::strcmp(a, option) == 0) return true;
        }
    }
    return false;
}

CommandLineResult parseGameCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CommandLine::tr("Zembrilote, a puzzle game with arcade timing: push a pot onto the target, dodge the monsters.\n"
           "Without ROOMFILE the game plays ROOMS.DAT in the current folder."));
    // Our own help and version options: Qt's add --help-all, and exit by
    // themselves before the caller has a say.
    const QCommandLineOption help(QStringList{"h", "help"}, CommandLine::tr("Show this help and exit."));
    const QCommandLineOption version(QStringList{"v", "version"}, CommandLine::tr("Show the version and exit."));
    const QCommandLineOption room(QStringList{"room"},
                                  CommandLine::tr("Start the first game at room <N>, without the demo (and again at every "
                                     "new session, after Q)."),
                                  CommandLine::tr("N"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(room);
    parser.addPositionalArgument(
        CommandLine::tr("ROOMFILE"),
        CommandLine::tr("The room file to play in place of ROOMS.DAT, or a room source (*.room), which is built in memory "
           "and played; a source is edited as text, so nothing is written back to it."),
        CommandLine::tr("[ROOMFILE]"));

    if (!parser.parse(arguments)) return usageError(parser.errorText());
    CommandLineResult result;
    if (parser.isSet(help) || parser.isSet(version)) {
        result.action = CommandLineResult::Action::exit;
        result.output = parser.isSet(help) ? parser.helpText() : versionText();
        // Qt names the program by the path it was started with.
        const QString started = QCoreApplication::arguments().value(0);
        if (parser.isSet(help) && !started.isEmpty()) {
            result.output.replace(result.output.indexOf(started), started.size(), QStringLiteral("zembrilote"));
        }
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return usageError(CommandLine::tr("give one room file at most, not %1").arg(files.size()));
    if (parser.isSet(room)) {
        bool number = false;
        result.arguments.firstRoom = parser.value(room).toInt(&number);
        if (!number || result.arguments.firstRoom < 1) {
            return usageError(CommandLine::tr("--room takes a room number from 1, not \"%1\"").arg(parser.value(room)));
        }
    }

    // A file given is played wherever the game's folder changes to later.
    std::string checked = "ROOMS.DAT";
    if (!files.isEmpty()) {
        result.arguments.roomFile = QFileInfo(files.front()).absoluteFilePath().toStdString();
        checked = result.arguments.roomFile;
    } else if (!QFileInfo::exists(QString::fromStdString(checked))) {
        return result;  // looked for by the game, as when no argument is given
    }
    int rooms = 0;
    QString why;
    if (!countRooms(checked, rooms, why)) {
        // ROOMS.DAT the game reports itself, as it always has.
        if (files.isEmpty()) return result;
        return exitWith(1, why);
    }
    if (result.arguments.firstRoom > rooms) {
        return usageError(CommandLine::tr("--room %1: %2 holds rooms 1..%3")
                              .arg(result.arguments.firstRoom)
                              .arg(qs(checked))
                              .arg(rooms));
    }
    return result;
}

}  // namespace zem
