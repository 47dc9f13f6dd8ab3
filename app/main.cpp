// Zembrilote: the game window. Reads ROOMS.DAT from the current directory
// and writes TOPSAVE.SAV there.
#include <QApplication>
#include <QTimer>

#include "assets/qt/qt_asset_source.h"
#include "shell/qt/game_program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zembrilote");

    zem::installFatalErrorBox(nullptr);  // from the first fatal condition on
    zem::QtAssetSource assets;
    zem::GameProgram program(assets);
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
