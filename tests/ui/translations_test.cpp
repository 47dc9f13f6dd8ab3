// The game in the player's language: the Qt-free code's texts through the
// catalogue, the menus' letters, Qt's own buttons, the help file, and the
// language taken from the environment.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "display/picture_store.h"
#include "editor/qt/ted_panel.h"
#include "i18n/qt/engine_texts.h"
#include "i18n/qt/translations.h"
#include "shell/qt/help_viewer.h"
#include "scores/qt/name_dialog.h"
#include "shell/qt/main_window.h"

namespace zem {
namespace {

// Each test leaves the source language behind it.
class Translations : public ::testing::Test {
protected:
    void TearDown() override { installTranslations(QLocale::c()); }
};

TEST_F(Translations, EngineTextsCarryTheirOpenPartsIntoTheTranslation) {
    struct Case {
        const char* locale;
        const char* english;
        const char* shown;
    };
    const Case cases[] = {
        // A whole form, a caption.
        {"de", "Record Solution", "Lösung aufnehmen"},
        {"nl", "No Solution Available", "Geen oplossing beschikbaar"},
        // Placeholders: a file name, numbers in another order than the source's.
        {"de", "File ROOMS.DAT not found", "Datei ROOMS.DAT nicht gefunden"},
        {"nl", "Only the first 200 rooms are played; the other 3 are left out.",
         "Alleen de eerste 200 kamers worden gespeeld; de andere 3 vallen weg."},
        // A reason that is a known text itself is translated too.
        {"de", "File /tmp/x.room cannot be opened: /tmp/x.room: is a directory",
         "Datei /tmp/x.room kann nicht geöffnet werden: /tmp/x.room: ist ein Ordner"},
        // Lines, and sentences run together, each a form of its own.
        {"nl", "Do you want to save this solution?\r#steps: 17", "Wilt u deze oplossing bewaren?\nAantal stappen: 17"},
        {"de",
         "These rooms come from the room source a.room, which is edited as text. The solution of 12 steps was not "
         "stored. To keep it, copy its line from the details into the room's source.",
         "Diese Räume stammen aus der Raumquelle a.room, die als Text bearbeitet wird. Die Lösung mit 12 Schritten "
         "wurde nicht gespeichert. Um sie zu behalten, kopieren Sie ihre Zeile aus den Details in die Quelle des "
         "Raums."},
        // A room name stays as it is in the caption.
        {"de", "First Steps (bonus 100)", "First Steps (Bonus 100)"},
        // What the catalogue does not know is shown as it came.
        {"de", "Something new happened.", "Something new happened."},
        // The source language shows every text unchanged.
        {"C", "File ROOMS.DAT not found", "File ROOMS.DAT not found"},
    };
    for (const Case& c : cases) {
        installTranslations(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(engineText(std::string(c.english)), QString::fromUtf8(c.shown)) << c.locale << ": " << c.english;
    }
    EXPECT_FALSE(engineTextKnown(QStringLiteral("Something new happened.")));
    EXPECT_TRUE(engineTextKnown(QStringLiteral("The file TOPSAVE.SAV could not be written (disk full).\nThe top "
                                               "scores and saved games are kept until the next try.")));
}

TEST_F(Translations, QtsOwnButtonsAndTheHelpFollowTheLanguage) {
    struct Case {
        const char* locale;
        const char* language;  // of the game's translation, "" for the source
        const char* yes;
        const char* help;
    };
    const Case cases[] = {
        {"de_DE", "de", "&Ja", ":/help/zembrilotehelp_de.hlp"},
        {"nl_BE", "nl", "&Ja", ":/help/zembrilotehelp_nl.hlp"},
        {"en_GB", "", "&Yes", ":/help/zembrilotehelp.hlp"},
        // No game translation: Qt's own strings stay in the source language too.
        {"fr_FR", "", "&Yes", ":/help/zembrilotehelp.hlp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(installTranslations(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.language))
            << c.locale;
        QMessageBox box(QMessageBox::Question, "t", "t", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes)) << c.locale;
        const QString help = localizedHelpFile(QString::fromLatin1(kHelpFile));
        EXPECT_EQ(help, QString::fromLatin1(c.help)) << c.locale;
        QFile file(help);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << help.toStdString();
    }
}

TEST_F(Translations, EveryMenuItemHasItsOwnLetterInEveryLanguage) {
    for (const char* locale : {"C", "nl", "de"}) {
        installTranslations(QLocale(QString::fromLatin1(locale)));
        TZembrilote window;
        auto letterOf = [](const QString& text) {
            const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            return at < 0 ? QChar() : text.at(at + 1).toLower();
        };
        QSet<QChar> topLetters;
        for (QAction* top : window.menuBar()->actions()) {
            const QChar letter = letterOf(top->text());
            EXPECT_FALSE(letter.isNull()) << locale << ": " << top->text().toStdString();
            EXPECT_FALSE(topLetters.contains(letter)) << locale << ": " << top->text().toStdString();
            topLetters.insert(letter);
            QSet<QChar> letters;
            for (QAction* item : top->menu()->actions()) {
                if (item->isSeparator()) continue;
                const QChar itemLetter = letterOf(item->text());
                EXPECT_FALSE(itemLetter.isNull()) << locale << ": " << item->text().toStdString();
                EXPECT_FALSE(letters.contains(itemLetter)) << locale << ": " << item->text().toStdString();
                letters.insert(itemLetter);
            }
        }
    }
}

// Game > Abort gives the room up for 50 points; Cancel in a dialog changes
// nothing. No language may call both the same.
TEST_F(Translations, AbortIsNeverCalledCancel) {
    auto plain = [](QString text) { return text.remove(QLatin1Char('&')).trimmed(); };
    for (const char* locale : {"C", "nl", "de"}) {
        installTranslations(QLocale(QString::fromLatin1(locale)));
        const QString abort = plain(QCoreApplication::translate("zem::TZembrilote", "Abort"));
        for (const char* dialog : {"zem::TedPanel", "zem::TknumDlg", "zem::TsaveDlg"}) {
            EXPECT_NE(abort, plain(QCoreApplication::translate(dialog, "Cancel"))) << locale << " " << dialog;
        }
        QMessageBox box(QMessageBox::Question, "t", "t", QMessageBox::Cancel);
        EXPECT_NE(abort, plain(box.button(QMessageBox::Cancel)->text())) << locale << ": Qt's own Cancel";
    }
}

// A longer translation widens what holds it without running into its
// neighbour: the editor's buttons (Speichern beside Abbrechen) stay whole,
// apart and beside the room's frame; the name dialog's captions keep the
// centre the source's have.
TEST_F(Translations, TheEditorsButtonsAndTheNamePromptFitInEveryLanguage) {
    PictureStore pictures;
    for (const PictureInfo& info : pictureTable()) pictures.set(info.name, Surface(info.width, info.height, kBlack));
    auto centre = [](const QLabel* label) {
        return label->x() + label->fontMetrics().horizontalAdvance(label->text()) / 2;
    };
    int sourceCentres[2] = {};
    for (const char* locale : {"C", "nl", "de"}) {
        installTranslations(QLocale(QString::fromLatin1(locale)));
        TedPanel panel(pictures);
        const std::vector<QPushButton*> buttons{panel.clearBtn, panel.testBtn, panel.saveBtn, panel.cancelBtn};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const QPushButton* b = buttons[i];
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8)
                << locale << ": " << b->text().toStdString() << " is cut";
            EXPECT_GE(b->x(), panel.Bevel1->geometry().left()) << locale << ": " << b->text().toStdString();
            EXPECT_LE(b->geometry().right(), panel.Bevel1->geometry().right())
                << locale << ": " << b->text().toStdString() << " runs past the room's frame";
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(b->geometry().adjusted(-4, 0, 4, 0).intersects(buttons[j]->geometry()))
                    << locale << ": " << b->text().toStdString() << " touches " << buttons[j]->text().toStdString();
            }
        }
        TnameDlg name;
        const QLabel* labels[2] = {name.Label1, name.Label2};
        for (int i = 0; i < 2; ++i) {
            if (std::string(locale) == "C") sourceCentres[i] = centre(labels[i]);
            EXPECT_NEAR(centre(labels[i]), sourceCentres[i], 1) << locale << ": " << labels[i]->text().toStdString();
        }
    }
}

TEST(TranslationsFromTheEnvironment, TheGameSpeaksTheDesktopsLanguage) {
    // The program as started from the desktop: LANGUAGE before LANG.
    struct Case {
        const char* variable;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"LANGUAGE", "de", "Diese Hilfe zeigen und beenden."},
        {"LANG", "nl_NL.UTF-8", "Deze hulp tonen en stoppen."},
        {"LANG", "C.UTF-8", "Show this help and exit."},
        // The first language the game has, and Qt's own texts in that one.
        {"LANGUAGE", "fr:de", "Diese Hilfe zeigen und beenden."},
        {"LANGUAGE", "fr:de", "Optionen:"},
    };
    for (const Case& c : cases) {
        QProcess game;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"}) env.remove(QString::fromLatin1(name));
        env.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
        game.setProcessEnvironment(env);
        game.start(QStringLiteral(ZEMBRILOTE_BUILD_DIR "/app/zembrilote"), {QStringLiteral("--help")});
        ASSERT_TRUE(game.waitForFinished(20000));
        const QString out = QString::fromLocal8Bit(game.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.expected))) << c.variable << "=" << c.value << ":\n"
                                                                   << out.toStdString();
    }
}

// Run by ctest after the engine tests have written every text they saw the
// game show (ZEMBRILOTE_SHOWN_TEXTS); disabled in the plain run, where there
// is no such file.
TEST(EngineTexts, DISABLED_EveryTextTheEngineShowsIsInTheCatalogue) {
    const char* path = std::getenv("ZEMBRILOTE_SHOWN_TEXTS");
    ASSERT_NE(path, nullptr) << "ZEMBRILOTE_SHOWN_TEXTS names the file the engine tests wrote";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    QSet<QString> seen;
    std::string line;
    while (std::getline(in, line)) {
        QString text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char next = line[++i];
                text += next == 'n' ? QChar('\n') : next == 'r' ? QChar('\r') : QChar::fromLatin1(next);
            } else {
                text += QChar::fromLatin1(line[i]);  // the bytes the engine builds, Latin-1 or ASCII
            }
        }
        seen.insert(text);
    }
    // The loop, editor, top-score and saved-game tests show many of them.
    EXPECT_GE(seen.size(), 40) << "the engine tests wrote fewer texts than they show";
    QStringList unknown;
    for (const QString& text : seen) {
        if (!engineTextKnown(text)) unknown << text;
    }
    unknown.sort();
    EXPECT_TRUE(unknown.isEmpty()) << "not in i18n/qt/engine_texts.cpp (add the form, run "
                                      "tools/update-translations.sh, translate it):\n"
                                   << unknown.join(QStringLiteral("\n---\n")).toStdString();
}

}  // namespace
}  // namespace zem
