// The game's names and icon; see app_identity.h.
#include "shell/qt/app_identity.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>

#ifndef ZEMBRILOTE_VERSION
#error "ZEMBRILOTE_VERSION is set by the build"
#endif

namespace zem {

void setApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("zembrilote"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zembrilote.org"));
    // The application title. No display name: Qt would add it to every
    // caption, and the room captions are the game's own.
    QCoreApplication::setApplicationName(QStringLiteral("Zembrilote"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEMBRILOTE_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
}

void applyApplicationIdentity() {
    // The file dialog keeps its history in a QSettings of the organisation
    // "QtProject" whatever the application's names are; every user-scope
    // settings file of this process lands in the game's folder instead.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + QCoreApplication::organizationName();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) app->setWindowIcon(gameIcon());
}

QIcon gameIcon() {
    // The sizes the build draws from the icon's SVG (assets/icons).
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral(":/assets/zembrilote-icon-%1.png").arg(size);
        if (QFile::exists(name)) icon.addFile(name, QSize(size, size));
    }
    return icon;
}

}  // namespace zem
