// The help viewer; see help_viewer.h.
#include "shell/qt/help_viewer.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zem {

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent) {
    setObjectName("helpViewer");
    setWindowTitle(tr("Zembrilote Help"));
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    browser_->setObjectName("helpText");
    browser_->setAccessibleName(tr("Help text"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 480);
}

// The file is opened before anything else changes, so when that fails the viewer keeps its earlier
// text and stays as it was, shown or hidden.
bool HelpViewer::showTopic(const QString& file, const QString& topic) {
    QFile help(file);
    if (!help.open(QIODevice::ReadOnly)) return false;
    // The file keeps its old name; its text is HTML.
    browser_->setHtml(QString::fromUtf8(help.readAll()));
    // Anchors exist only once setHtml has filled the document, so the jump comes after it.
    browser_->scrollToAnchor(topic);
    show();
    // The dialog is not modal and may already be open behind another window, where show() alone
    // changes nothing.
    raise();
    activateWindow();
    return true;
}

}  // namespace zem
