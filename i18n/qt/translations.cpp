// Installing the translators; see translations.h.
#include "i18n/qt/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace zem {

namespace {

struct Installed {
    std::unique_ptr<QTranslator> game;
    std::unique_ptr<QTranslator> qt;
    QString language;
};

Installed& installed() {
    static Installed state;
    return state;
}

void drop(std::unique_ptr<QTranslator>& translator) {
    if (translator) QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

}  // namespace

QString installTranslations(const QLocale& locale) {
    Installed& state = installed();
    drop(state.game);
    drop(state.qt);
    state.language.clear();

    // Qt's own strings only with the game's: a window half in one language
    // and half in another is worse than one in the source language.
    auto game = std::make_unique<QTranslator>();
    if (!game->load(locale, QStringLiteral("zembrilote"), QStringLiteral("_"), QStringLiteral(":/i18n"))) return {};
    QCoreApplication::installTranslator(game.get());
    state.language = game->language().section(QLatin1Char('_'), 0, 0);
    state.game = std::move(game);

    // In the language the game found, not the locale's first choice: with
    // LANGUAGE=fr:de the game speaks German, and so must its buttons.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(state.language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        state.qt = std::move(qt);
    }
    return state.language;
}

QString localizedHelpFile(const QString& base) {
    const QString& language = installed().language;
    if (language.isEmpty()) return base;
    const QFileInfo info(base);
    const QString translated =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') + language + QLatin1Char('.') +
        info.suffix();
    return QFileInfo::exists(translated) ? translated : base;
}

}  // namespace zem
