// The pictures and sound samples built into the program as Qt resources
// (":/assets/<file>"), found by base name without regard to case, so
// "PAT_13" finds "Pat_13.bmp" and "LAM8" finds "LAM8.WAV".
#pragma once

#include <QHash>
#include <QString>

#include "assets/asset_source.h"

namespace zem {

class QtAssetSource : public AssetSource {
public:
    // root: the resource folder to look in; the game's assets by default.
    explicit QtAssetSource(const QString& root = QStringLiteral(":/assets"));
    bool find(std::string_view name) const override;
    bool load(std::string_view name, std::vector<std::uint8_t>& bytes) const override;

private:
    QString pathOf(std::string_view name) const;  // empty when absent
    QHash<QString, QString> paths_;               // upper-case base name -> resource path
};

}  // namespace zem
