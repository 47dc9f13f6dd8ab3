// Zembrilote: the game window. Plays ROOMS.DAT from the current directory,
// or the room file or room source given, and writes TOPSAVE.SAV there.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "assets/qt/qt_asset_source.h"
#include "i18n/qt/translations.h"
#include "shell/qt/app_identity.h"
#include "shell/qt/command_line.h"
#include "shell/qt/game_program.h"
#include "sound/qt/qt_wave_player.h"

namespace {

int finish(const zem::CommandLineResult& result) {
    std::fputs(result.output.toLocal8Bit().constData(), stdout);
    std::fputs(result.error.toLocal8Bit().constData(), stderr);
    return result.exitCode;
}

// Without a display the window's application object aborts before the
// command line is read; Qt's own options (-platform and the like) are read
// only by that object, so the line is checked without it only then.
bool noDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    zem::setApplicationIdentity();
    // Before any thread: it sets the environment the sound server's client reads.
    zem::labelAudioStream(QCoreApplication::applicationName(), QString::fromLatin1(zem::kDesktopId));
    if (zem::asksOnlyForText(argc, argv)) {
        // --help and --version need no window, so no display either.
        QCoreApplication app(argc, argv);
        zem::installTranslations();
        const zem::CommandLineResult result = zem::parseGameCommandLine(QCoreApplication::arguments());
        if (result.action == zem::CommandLineResult::Action::play) {
            std::fputs(("zembrilote: " + QCoreApplication::translate("CommandLine", "--help and --version take no other arguments") + "\n")
                           .toLocal8Bit()
                           .constData(),
                       stderr);
            return 2;
        }
        return finish(result);
    }

    if (noDisplay()) {
        // A usage error or a file that cannot be played is still said as
        // such, and exits with its own code.
        QCoreApplication app(argc, argv);
        zem::installTranslations();
        const zem::CommandLineResult result = zem::parseGameCommandLine(QCoreApplication::arguments());
        if (result.action == zem::CommandLineResult::Action::exit) return finish(result);
    }

    QApplication app(argc, argv);
    zem::installTranslations();
    const zem::CommandLineResult result = zem::parseGameCommandLine(QCoreApplication::arguments());
    if (result.action == zem::CommandLineResult::Action::exit) return finish(result);
    zem::applyApplicationIdentity();

    zem::installFatalErrorBox(nullptr);  // from the first fatal condition on
    zem::QtAssetSource assets;
    zem::GameProgram program(assets);
    program.setRoomFile(result.arguments.roomFile, result.arguments.firstRoom);
    program.show();
    // The loops start once the window is shown; they return at Quit.
    QTimer::singleShot(0, [&program] {
        program.run();
        // Not quit(): that asks the windows to close, and the main window
        // turns a close request into Quit.
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}
