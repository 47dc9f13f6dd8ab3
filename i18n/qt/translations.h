// The player's language: the game's own translation and Qt's (standard
// buttons, file dialogs) for the desktop's language, and the help text
// that goes with it.
#pragma once

#include <QLocale>
#include <QString>

namespace zem {

// Loads and installs the translations for locale (the desktop's, from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG, unless a test gives one); the
// source language needs none. Returns the language of the game's
// translation ("nl", "de"), or an empty string when the game speaks its
// source language. Calling it again replaces what the last call installed.
QString installTranslations(const QLocale& locale = QLocale::system());

// The help file for the language installTranslations chose: the translated
// file next to base (":/help/zembrilotehelp_nl.hlp" beside
// ":/help/zembrilotehelp.hlp") when there is one, else base.
QString localizedHelpFile(const QString& base);

}  // namespace zem
