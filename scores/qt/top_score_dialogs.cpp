// Qt side of the top-score operations.
#include "scores/qt/top_score_dialogs.h"

#include <QLineEdit>
#include <QMessageBox>

#include "i18n/qt/engine_texts.h"

namespace zem {

// Puts the top-score operations' questions and messages on screen through Qt and hands the answers
// back as plain values. Byte strings become QStrings on the way in, and the typed name becomes
// Latin-1 on the way out. The two dialogs are reused, so each call refills what it needs and then
// blocks in exec() until the player closes the box.
QString fromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toLatin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QtTopScoreDialogs::QtTopScoreDialogs(QWidget* window)
    : topscoreDlg(window), nameDlg(window), window_(window) {}

std::string QtTopScoreDialogs::askName() {
    nameDlg->exec();  // the name counts however the dialog was closed
    const std::string name = toLatin1(nameDlg->nameField->text());
    // The callback is optional: calling an empty std::function would throw.
    if (nameGiven) nameGiven(name);
    return name;
}

void QtTopScoreDialogs::showTopScores(const TopScoreTable& table, int highlightRow) {
    topscoreDlg->setTable(table);
    // Set at every showing, 0 included, or the reused dialog would still mark the row of an
    // earlier game.
    topscoreDlg->setHighlightRow(highlightRow);
    topscoreDlg->exec();
}

bool QtTopScoreDialogs::askYesNo(const std::string& caption, const std::string& text) {
    // No is the default button, and any answer other than Yes gives false.
    return QMessageBox::question(window_, engineText(fromLatin1(caption)), engineText(fromLatin1(text)),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The caption is read as Latin-1 but the text in the system's local encoding, since it can hold
// file paths and system error messages.
void QtTopScoreDialogs::warn(const std::string& caption, const std::string& text) {
    QMessageBox::warning(window_, engineText(fromLatin1(caption)), engineText(QString::fromLocal8Bit(text.c_str())));
}

bool QtTopScoreDialogs::askRetry(const std::string& caption, const std::string& text) {
    // Discard loses data, so Retry is what Enter does.
    return QMessageBox::warning(window_, engineText(fromLatin1(caption)), engineText(QString::fromLocal8Bit(text.c_str())),
                                QMessageBox::Retry | QMessageBox::Discard, QMessageBox::Retry) == QMessageBox::Retry;
}

}  // namespace zem
