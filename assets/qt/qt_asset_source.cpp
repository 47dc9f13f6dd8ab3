// Looking resources up by name, case-insensitively, in the embedded assets.
#include "assets/qt/qt_asset_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The embedded assets live in the ui library; naming their initializer here
// keeps the linker from dropping them from a static library.
static void initEmbeddedAssets() { Q_INIT_RESOURCE(zembrilote_assets); }

namespace zem {

namespace {

QString keyOf(std::string_view name) { return QString::fromUtf8(name.data(), qsizetype(name.size())).toUpper(); }

}  // namespace

QtAssetSource::QtAssetSource(const QString& root) {
    initEmbeddedAssets();
    const QFileInfoList files = QDir(root).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString key = file.completeBaseName().toUpper();
        if (!paths_.contains(key)) paths_.insert(key, file.filePath());
    }
}

QString QtAssetSource::pathOf(std::string_view name) const { return paths_.value(keyOf(name)); }

bool QtAssetSource::find(std::string_view name) const { return !pathOf(name).isEmpty(); }

bool QtAssetSource::load(std::string_view name, std::vector<std::uint8_t>& bytes) const {
    const QString path = pathOf(name);
    if (path.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    bytes.assign(data.begin(), data.end());
    return true;
}

}  // namespace zem
