// Game > Open Room File's dialog on Qt: room files and room sources under
// the names of the player's language, either case of the extensions, and a
// room source picked from the first filter is what the game is handed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>
#include <fstream>
#include <string>

#include "i18n/qt/translations.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_platform.h"
#include "shell/session.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

TEST(RoomFileDialog, OffersRoomFilesAndSourcesInThePlayersLanguage) {
    struct Case {
        const char* locale;
        // The expected name filters in the dialog's order: the combined one comes first, and the
        // first is also the one expected to be selected.
        QStringList filters;
    };
    const Case cases[] = {
        {"C",
         {"Room Files and Sources (*.DAT *.dat *.ROOM *.room)", "Room File (*.DAT *.dat)",
          "Room Source (*.ROOM *.room)"}},
        {"de",
         {QString::fromUtf8("Raumdateien und Raumquellen (*.DAT *.dat *.ROOM *.room)"), "Raumdatei (*.DAT *.dat)",
          "Raumquelle (*.ROOM *.room)"}},
    };
    testing::ScratchFolder folder("room-file-dialog");
    std::ofstream(folder.path("lab.room")) << "name: Lab\n";
    std::ofstream(folder.path("OTHER.DAT")) << "";
    const QString previous = QDir::currentPath();
    // The answer below types a bare "lab.room" and the test expects the full path in the scratch
    // folder back, so the process has to stand in that folder.
    QDir::setCurrent(QString::fromStdString(folder.dir().string()));
    for (const Case& c : cases) {
        // Installed before the window and the platform are built, so any text they take up on
        // construction is already in this case's language.
        installTranslations(QLocale(QString::fromLatin1(c.locale)));
        TZembrilote window;
        QtPlatform platform(window);
        testing::ModalAnswerer answerer;
        QStringList shown;
        QString selected;
        // Runs from the answerer's timer while openFileDialog blocks further down, so it must be
        // queued before that call; the filters are read before the dialog is closed.
        answerer.then([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("lab.room");
            // accept() is a protected slot of QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        std::string chosen;
        EXPECT_TRUE(platform.openFileDialog("Open", "", kOpenRoomFileFilter, false, chosen)) << c.locale;
        EXPECT_EQ(shown, c.filters) << c.locale;
        EXPECT_EQ(selected, c.filters.front()) << c.locale << ": the first filter shows both kinds";
        EXPECT_EQ(chosen, folder.path("lab.room")) << c.locale;
    }
    // Translations and current directory belong to the whole process and would carry over into
    // later tests; a failed EXPECT above does not skip this.
    installTranslations(QLocale::c());
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace zem
