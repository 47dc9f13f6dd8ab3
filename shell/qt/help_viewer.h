// Help > Help: the game's own help text in a viewer window inside the
// program, opened at a topic.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace zem {

inline constexpr const char* kHelpFile = ":/help/zembrilotehelp.hlp";

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    // Loads the help file and shows the topic; false when the file is missing.
    bool showTopic(const QString& file, const QString& topic);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

}  // namespace zem
