// Texts that the Qt-free parts of the game build in English (message boxes,
// refusals, warnings, captions) and the Qt side shows, put into the
// player's language at the moment they are shown.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace zem {

// The translation context of every such text.
inline constexpr const char* kEngineTextContext = "EngineText";

// The text in the current language. A text is matched against the known
// English forms as a whole, else line by line, else as a run of sentences;
// the parts a form leaves open (numbers, file names, reasons) are carried
// into the translation unchanged, or translated too where they are known
// texts themselves. What matches nothing is shown as it came.
QString engineText(const QString& english);
QString engineText(const std::string& english);

// Whether every line of the text is made of known forms: what the tests ask
// of every text the Qt-free code shows.
bool engineTextKnown(const QString& english);

// The known English forms, in the order of the catalogue.
QStringList engineTextForms();

}  // namespace zem
