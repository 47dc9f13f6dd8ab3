// The catalogue of the Qt-free code's texts and their matching; see
// engine_texts.h. The forms here are the exact English the code builds,
// with %1, %2 where it puts a number, a name or a reason; lupdate reads them
// from this table, and a test holds it to what the code really shows.
#include "i18n/qt/engine_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <vector>

namespace zem {

namespace {

// Turns English messages built by the Qt-free code into the user's language by matching them
// against this table. forms() compiles the table once; translatePiece finds the form for one piece
// of text, looks up its translation and fills in the open parts; translateSentences splits a line
// into such pieces, and translateText goes from the whole text to its lines. The first form that
// matches wins, so a loosely open form must stand below the narrower ones it would also match. A
// placeholder is one digit, so a form has %0 to %9 at its disposal.
constexpr const char* kForms[] = {
    // Captions.
    QT_TRANSLATE_NOOP("EngineText", "Show Solution"),
    QT_TRANSLATE_NOOP("EngineText", "Record Solution"),
    QT_TRANSLATE_NOOP("EngineText", "Top Score"),
    QT_TRANSLATE_NOOP("EngineText", "Save Game"),
    QT_TRANSLATE_NOOP("EngineText", "Warning"),
    QT_TRANSLATE_NOOP("EngineText", "Clear?"),
    QT_TRANSLATE_NOOP("EngineText", "Open"),
    QT_TRANSLATE_NOOP("EngineText", "noodstop"),
    QT_TRANSLATE_NOOP("EngineText", "Where is file: %1"),
    QT_TRANSLATE_NOOP("EngineText", "Room File"),
    QT_TRANSLATE_NOOP("EngineText", "Room Files"),
    QT_TRANSLATE_NOOP("EngineText", "Room Files and Sources"),
    QT_TRANSLATE_NOOP("EngineText", "Room Source"),
    QT_TRANSLATE_NOOP("EngineText", "DEMO MODE: press mouse or key to start game"),
    QT_TRANSLATE_NOOP("EngineText", "%1 (bonus %2)"),
    // Solutions.
    QT_TRANSLATE_NOOP("EngineText", "No Solution Available"),
    QT_TRANSLATE_NOOP("EngineText", "Do you want to save this solution?"),
    QT_TRANSLATE_NOOP("EngineText", "#steps: %1"),
    QT_TRANSLATE_NOOP("EngineText", "The solution of %1 steps is kept for this run but not stored."),
    QT_TRANSLATE_NOOP("EngineText", "The solution of %1 steps was not stored."),
    QT_TRANSLATE_NOOP("EngineText", "To keep it, copy its line from the details into the room's source."),
    QT_TRANSLATE_NOOP("EngineText", "The room file %1 is read-only: the solution is kept for this run but not stored."),
    // Hints.
    QT_TRANSLATE_NOOP("EngineText", "Hint"),
    QT_TRANSLATE_NOOP("EngineText", "This room can no longer be won from here."),
    QT_TRANSLATE_NOOP("EngineText",
                      "Rewind (Backspace) takes play back to where it still can be, and Game > Abort starts the room again."),
    QT_TRANSLATE_NOOP("EngineText", "No hint was found in the time a hint may take."),
    QT_TRANSLATE_NOOP("EngineText",
                      "Look on for up to a minute? Proving that the room can no longer be won may take that long; a "
                      "key or a click stops the search."),
    QT_TRANSLATE_NOOP("EngineText", "Even the longer search found no way to win the room, nor proved it lost."),
    // Room files.
    QT_TRANSLATE_NOOP("EngineText", "File %1 not found"),
    QT_TRANSLATE_NOOP("EngineText", "File: %1 not found"),
    QT_TRANSLATE_NOOP("EngineText", "File %1 cannot be opened: %2"),
    QT_TRANSLATE_NOOP("EngineText", "File %1 holds no rooms"),
    QT_TRANSLATE_NOOP("EngineText", "File %1: room %2 is damaged (its check value does not match)"),
    QT_TRANSLATE_NOOP("EngineText", "File %1: room %2 holds more than 100 moving objects"),
    QT_TRANSLATE_NOOP("EngineText", "The game goes on with the room file %1."),
    QT_TRANSLATE_NOOP("EngineText", "Only the first %1 rooms are played; the other %2 are left out."),
    QT_TRANSLATE_NOOP("EngineText", "The last %1 bytes are not a whole room and are left out."),
    QT_TRANSLATE_NOOP("EngineText", "Room %1 is not in the room file %2"),
    QT_TRANSLATE_NOOP("EngineText", "Cannot read room %1 of %2: %3"),
    QT_TRANSLATE_NOOP("EngineText", "Cannot write %1: the file is open for reading only"),
    QT_TRANSLATE_NOOP("EngineText", "Cannot write room %1 of %2: %3"),
    QT_TRANSLATE_NOOP("EngineText", "These rooms come from the room source %1, which is edited as text."),
    QT_TRANSLATE_NOOP("EngineText", "the file ends early: it was shortened after it was opened"),
    QT_TRANSLATE_NOOP("EngineText", "The room file %1 has been replaced or removed since it was opened."),
    QT_TRANSLATE_NOOP("EngineText", "Q starts a new session on the file as it is now."),
    QT_TRANSLATE_NOOP("EngineText", "The room file %1 could not be written (%2)."),
    QT_TRANSLATE_NOOP("EngineText", "there is not enough memory to copy it"),
    QT_TRANSLATE_NOOP("EngineText", "The room file %1 was written but cannot be opened again (%2)."),
    QT_TRANSLATE_NOOP("EngineText", "The solution is kept for this run but not stored."),
    QT_TRANSLATE_NOOP("EngineText", "%1: no such file"),
    QT_TRANSLATE_NOOP("EngineText", "%1: is a directory"),
    QT_TRANSLATE_NOOP("EngineText", "%1: is not a regular file"),
    QT_TRANSLATE_NOOP("EngineText", "%1: is a directory, not a room file"),
    QT_TRANSLATE_NOOP("EngineText", "%1: is far too large to be a room file"),
    QT_TRANSLATE_NOOP("EngineText", "%1: cannot be read (%2)"),
    QT_TRANSLATE_NOOP("EngineText", "%1: is %2 MB; a room source is at most %3 MB"),
    QT_TRANSLATE_NOOP("EngineText", "%1: holds no room"),
    // Writing a file whole: what failed, and where.
    QT_TRANSLATE_NOOP("EngineText", "cannot create a file in %1: %2"),
    QT_TRANSLATE_NOOP("EngineText", "cannot write %1: %2"),
    QT_TRANSLATE_NOOP("EngineText", "cannot replace %1: %2"),
    QT_TRANSLATE_NOOP("EngineText", "it is a folder, not a file"),
    QT_TRANSLATE_NOOP("EngineText", "it is not a regular file"),
    QT_TRANSLATE_NOOP("EngineText", "there are 1000 kept files already"),
    // Top scores and saved games.
    QT_TRANSLATE_NOOP("EngineText", "Do you really want to clear the Topscore?"),
    QT_TRANSLATE_NOOP("EngineText", "The file %1 cannot be read (%2)."),
    QT_TRANSLATE_NOOP("EngineText", "It is left as it is: top scores and saved games will not be written this run."),
    QT_TRANSLATE_NOOP("EngineText", "The file %1 could not be written (%2)."),
    QT_TRANSLATE_NOOP("EngineText", "The top scores and saved games are kept until the next try."),
    QT_TRANSLATE_NOOP("EngineText", "Another Zembrilote game is running in %1: this one writes no top scores, saved games or rooms."),
    QT_TRANSLATE_NOOP("EngineText", "The top scores and saved games stay in memory until this game ends."),
    QT_TRANSLATE_NOOP("EngineText", "Retry, or Discard: the top scores and saved games of this run are then lost."),
    QT_TRANSLATE_NOOP("EngineText", "the damaged file could not be kept as %1: %2"),
    QT_TRANSLATE_NOOP("EngineText", "A game with score %1 cannot be saved."),
    QT_TRANSLATE_NOOP("EngineText", "Score some points first."),
    // The room editor.
    QT_TRANSLATE_NOOP("EngineText", "There is no room to save"),
    QT_TRANSLATE_NOOP("EngineText", "There should be one Zembrilote in a room"),
    QT_TRANSLATE_NOOP("EngineText", "Too many moving objects"),
    QT_TRANSLATE_NOOP("EngineText", "Bonus: \"%1\" is not a whole number"),
    QT_TRANSLATE_NOOP("EngineText", "Room Name: only Latin-1 characters can be stored in a room"),
    QT_TRANSLATE_NOOP("EngineText", "The room is not in the open room file"),
    QT_TRANSLATE_NOOP("EngineText", "Nothing was written; the details hold the room as source text, to copy into the source."),
    QT_TRANSLATE_NOOP("EngineText", "The room file %1 is read-only: the room cannot be saved."),
    QT_TRANSLATE_NOOP("EngineText", "The stored solution no longer solves this room."),
    QT_TRANSLATE_NOOP("EngineText", "The room is not saved."),
    QT_TRANSLATE_NOOP("EngineText", "The room is not saved; the details hold it as source text."),
    // The game's own files.
    QT_TRANSLATE_NOOP("EngineText", "Picture %1 not found"),
    QT_TRANSLATE_NOOP("EngineText", "Picture %1 cannot be read: %2"),
    QT_TRANSLATE_NOOP("EngineText", "findresource sound fails: %1"),
    QT_TRANSLATE_NOOP("EngineText", "loadresource sound fails: %1"),
    QT_TRANSLATE_NOOP("EngineText", "FreeResource sound fails"),
    QT_TRANSLATE_NOOP("EngineText", "Allocatie Solution arrays fails"),
    QT_TRANSLATE_NOOP("EngineText", "Picture %1 is %2 x %3 pixels, not %4 x %5"),
    QT_TRANSLATE_NOOP("EngineText", "Picture %1 is not one of the game's pictures"),
    QT_TRANSLATE_NOOP("EngineText", "file too short"),
    QT_TRANSLATE_NOOP("EngineText", "not a BMP file"),
    QT_TRANSLATE_NOOP("EngineText", "unsupported header"),
    QT_TRANSLATE_NOOP("EngineText", "not an 8-bit picture"),
    QT_TRANSLATE_NOOP("EngineText", "compressed pictures are not supported"),
    QT_TRANSLATE_NOOP("EngineText", "bad size"),
    QT_TRANSLATE_NOOP("EngineText", "bad colour table"),
    QT_TRANSLATE_NOOP("EngineText", "colour table cut off"),
    QT_TRANSLATE_NOOP("EngineText", "pixel data cut off"),
    QT_TRANSLATE_NOOP("EngineText", "colour index outside the colour table"),
    QT_TRANSLATE_NOOP("EngineText", "the file rooms.sav is corrupt"),
    QT_TRANSLATE_NOOP("EngineText", "programming errror in mkStone"),
    QT_TRANSLATE_NOOP("EngineText", "programming error mouse mark record"),
    QT_TRANSLATE_NOOP("EngineText", "programming error: a write to the rooms built from %1"),
    // A room source that does not build: what is wrong, on which line.
    QT_TRANSLATE_NOOP("EngineText", "The rooms are played as they were last built."),
    QT_TRANSLATE_NOOP("EngineText", "unknown step \"%1\" (steps are H J K L T N Q p q r s t)"),
    QT_TRANSLATE_NOOP("EngineText", "bad step \"%1\" (write a repeat as L*4)"),
    QT_TRANSLATE_NOOP("EngineText", "bad step \"%1\": a repeat is at most %2"),
    QT_TRANSLATE_NOOP("EngineText", "more than %1 solution steps"),
    QT_TRANSLATE_NOOP("EngineText", "\"---\" before the room's grid"),
    QT_TRANSLATE_NOOP("EngineText", "expected \"key: value\", found \"%1\""),
    QT_TRANSLATE_NOOP("EngineText", "\"%1\" given twice"),
    QT_TRANSLATE_NOOP("EngineText", "the name must be UTF-8 text within Latin-1"),
    QT_TRANSLATE_NOOP("EngineText", "the name is longer than 255 characters"),
    QT_TRANSLATE_NOOP("EngineText", "bonus must be a number 0..65535"),
    QT_TRANSLATE_NOOP("EngineText", "pattern must be a number 0..13"),
    QT_TRANSLATE_NOOP("EngineText", "the solution does not fit in 1020 packed bytes (%1 of %2 steps fit)"),
    QT_TRANSLATE_NOOP("EngineText", "nothing may follow \"grid:\" on its line"),
    QT_TRANSLATE_NOOP("EngineText", "unknown key \"%1\""),
    QT_TRANSLATE_NOOP("EngineText", "the room has no \"grid:\""),
    QT_TRANSLATE_NOOP("EngineText", "the room has no \"name:\""),
    QT_TRANSLATE_NOOP("EngineText", "the room has no \"bonus:\""),
    QT_TRANSLATE_NOOP("EngineText", "the room has no \"pattern:\""),
    QT_TRANSLATE_NOOP("EngineText", "the grid has %1 rows, not 28"),
    QT_TRANSLATE_NOOP("EngineText", "grid row %1 has %2 characters, not 42"),
    QT_TRANSLATE_NOOP("EngineText", "column %1: a letter outside ASCII is not a room character (\".\" is an empty cell)"),
    QT_TRANSLATE_NOOP("EngineText", "column %1: %2 is not a room character (\".\" is an empty cell)"),
    QT_TRANSLATE_NOOP("EngineText", "byte %1"),
    QT_TRANSLATE_NOOP("EngineText", "the grid has more than 28 rows (or \"---\" is missing)"),
    // Last, so that every form above is tried first: a line of a file.
    QT_TRANSLATE_NOOP("EngineText", "%1:%2: %3"),
};

// A table entry made ready for matching. Capture i + 1 of pattern belongs to placeholder order[i],
// so "%1 (bonus %2)" has order {1, 2}, and a form that names %2 first would have {2, 1}. An empty
// order marks a form to be compared as plain text.
struct Form {
    QString english;
    QRegularExpression pattern;  // empty for a form without placeholders
    std::vector<int> order;      // the placeholder number of each capture
};

// Builds the table on the first call and returns the same one afterwards, so the regular
// expressions are put together once per run. It holds English only; translations are looked up at
// each use.
const std::vector<Form>& forms() {
    static const std::vector<Form> table = [] {
        std::vector<Form> out;
        static const QRegularExpression marker(QStringLiteral("%(\\d)"));
        for (const char* text : kForms) {
            Form form;
            form.english = QString::fromUtf8(text);
            QString pattern;
            qsizetype at = 0;
            auto it = marker.globalMatch(form.english);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                // The fixed text between placeholders is escaped, since forms hold characters such
                // as ( ? * and . that mean something else in a regular expression.
                pattern += QRegularExpression::escape(form.english.mid(at, m.capturedStart() - at));
                // Lazy, so a part ends at the first place where the rest of the form can still
                // match: in "a:1: b: c" the form "%1:%2: %3" takes "a", "1" and "b: c".
                pattern += QStringLiteral("(.*?)");
                form.order.push_back(m.captured(1).toInt());
                at = m.capturedEnd();
            }
            if (!form.order.empty()) {
                pattern += QRegularExpression::escape(form.english.mid(at));
                // The anchors make the form cover the piece from end to end. Without them the lazy
                // last part of "File %1 cannot be opened: %2" would match as an empty string.
                form.pattern.setPattern(QLatin1Char('^') + pattern + QLatin1Char('$'));
                // Lets an open part contain line breaks, which can occur because translateText
                // tries the whole text before splitting it.
                form.pattern.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
            }
            out.push_back(std::move(form));
        }
        return out;
    }();
    return table;
}

// Looked up at each call, so a translator installed later takes effect. With no translation Qt
// returns the English source, and the open parts are still filled in.
QString translated(const Form& form) {
    return QCoreApplication::translate(kEngineTextContext, form.english.toUtf8().constData());
}

// One piece as a whole: an exact form, or a form whose open parts are
// filled in (each of them translated in turn when it is a known text).
bool translatePiece(const QString& piece, QString& out, int depth = 0) {
    // A file name alone (a box's caption) has nothing to translate.
    static const QRegularExpression fileName(QStringLiteral("^[^\\s]*[./][^\\s]*$"));
    // Text with no white space and with a dot or slash in it, such as rooms.sav, counts as known
    // and passes unchanged. That holds for an open part as well as for a whole piece.
    if (fileName.match(piece).hasMatch()) {
        out = piece;
        return true;
    }
    for (const Form& form : forms()) {
        if (form.order.empty()) {
            if (piece == form.english) {
                out = translated(form);
                return true;
            }
            continue;
        }
        const QRegularExpressionMatch m = form.pattern.match(piece);
        if (!m.hasMatch()) continue;
        QString text = translated(form);
        // Filled in by number, so a translation may put them in any order.
        std::vector<QString> args(10);
        // Capture 0 is the whole match, so the open parts start at 1. args has ten places, one for
        // each digit a placeholder can have, and those the form does not use stay empty.
        for (std::size_t i = 0; i < form.order.size(); ++i) {
            QString arg = m.captured(static_cast<int>(i) + 1);
            QString inner;
            // The outer piece has depth 0, so parts within parts are translated two levels down
            // and no further. A part that is no known text goes in as it came and does not make
            // the piece unknown.
            if (depth < 2 && translatePiece(arg, inner, depth + 1)) arg = inner;
            args[static_cast<std::size_t>(form.order[i])] = arg;
        }
        static const QRegularExpression marker(QStringLiteral("%(\\d)"));
        QString filled;
        qsizetype at = 0;
        // Goes through the translation once and copies the parts in. Replacing %1 and then %2 in
        // the text itself would also replace a "%2" that came in with a file name.
        auto it = marker.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch p = it.next();
            filled += text.mid(at, p.capturedStart() - at);
            filled += args[static_cast<std::size_t>(p.captured(1).toInt())];
            at = p.capturedEnd();
        }
        out = filled + text.mid(at);
        return true;
    }
    return false;
}

// A line as a run of sentences ("A. B."), each run of them one known form;
// the fewest pieces win, so a form that spans sentences is preferred.
bool translateSentences(const QString& line, QString& out) {
    // The start of each sentence, followed by one closing entry. For "A. B." the cuts are 0, 3 and
    // 6.
    std::vector<qsizetype> cuts{0};
    for (qsizetype i = line.indexOf(QLatin1String(". ")); i >= 0; i = line.indexOf(QLatin1String(". "), i + 1)) {
        cuts.push_back(i + 2);
    }
    // One past the end, as if a space followed the last sentence, so that the same cuts[end] - 1
    // ends a piece in the middle and at the end of the line.
    cuts.push_back(line.size() + 1);
    const std::size_t n = cuts.size() - 1;  // sentences
    // best[k] is the fewest pieces that cover the first k sentences, -1 while no way is known;
    // text[k] is their translation. Both are filled from left to right, so best[start] is final
    // when a later end uses it.
    std::vector<int> best(n + 1, -1);
    std::vector<QString> text(n + 1);
    best[0] = 0;
    for (std::size_t end = 1; end <= n; ++end) {
        for (std::size_t start = 0; start < end; ++start) {
            if (best[start] < 0) continue;
            // With cuts 0, 3 and 6, start 0 and end 1 give mid(0, 2) = "A.", start 1 and end 2
            // give mid(3, 2) = "B.", and start 0 with end 2 gives the whole line.
            const QString piece = line.mid(cuts[start], cuts[end] - 1 - cuts[start]).trimmed();
            QString done;
            if (!translatePiece(piece, done)) continue;
            // A later start must be strictly better, so on equal counts the division with the
            // longer last piece stays.
            if (best[end] < 0 || best[start] + 1 < best[end]) {
                best[end] = best[start] + 1;
                text[end] = text[start].isEmpty() ? done : text[start] + QLatin1Char(' ') + done;
            }
        }
    }
    // Unless known pieces cover the line to its end, it is refused as a whole and out stays
    // untouched.
    if (best[n] < 0) return false;
    out = text[n];
    return true;
}

// Returns whether the text was recognised in full; out may be null when only that answer is
// wanted. When some lines are unknown, out still gets the text, with those lines in English.
bool translateText(const QString& english, QString* out) {
    QString done;
    // The whole text comes first, since a form with an open part that runs over several lines
    // would be broken by the split below.
    if (translatePiece(english, done)) {
        if (out) *out = done;
        return true;
    }
    QString normal = english;
    // The pair has to be replaced before the lone carriage return, or it would turn into two line
    // breaks.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    bool all = true;
    for (QString& line : lines) {
        // Blank lines keep the layout and do not count as unknown, so an empty text is known and
        // comes back empty.
        if (line.trimmed().isEmpty()) continue;
        if (translatePiece(line, done) || translateSentences(line, done)) {
            line = done;
        } else {
            all = false;
        }
    }
    if (out) *out = lines.join(QLatin1Char('\n'));
    return all;
}

}  // namespace

// An unknown text comes back in English rather than empty, so the result can be shown as it is;
// engineTextKnown tells the two cases apart.
QString engineText(const QString& english) {
    QString out;
    translateText(english, &out);
    return out;
}

// fromStdString reads the bytes as UTF-8, so the caller's text has to be in that encoding.
QString engineText(const std::string& english) { return engineText(QString::fromStdString(english)); }

bool engineTextKnown(const QString& english) { return translateText(english, nullptr); }

// Gives the forms in table order with their placeholders still in them, as they stand before any
// translation.
QStringList engineTextForms() {
    QStringList out;
    for (const Form& form : forms()) out << form.english;
    return out;
}

}  // namespace zem
