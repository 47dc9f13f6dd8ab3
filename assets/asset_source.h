// Where pictures and sound samples come from: Qt resources in the game, the
// build's asset folder in the headless tool, an in-memory table in tests.
// Names are compared without regard to case ("PAT_13" finds "Pat_13").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zem {

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // True when a resource of this name exists.
    virtual bool find(std::string_view name) const = 0;
    // Reads the whole resource; false when it cannot be read.
    virtual bool load(std::string_view name, std::vector<std::uint8_t>& bytes) const = 0;
};

// Files in one folder; a file matches a name when its base name (without
// extension) equals it regardless of case.
class DirectoryAssetSource : public AssetSource {
public:
    explicit DirectoryAssetSource(std::string folder);
    bool find(std::string_view name) const override;
    bool load(std::string_view name, std::vector<std::uint8_t>& bytes) const override;

private:
    std::string pathOf(std::string_view name) const;  // "" when absent
    std::string folder_;
};

// True when the names are equal regardless of case, as asset names are
// compared everywhere.
bool sameNameNoCase(std::string_view a, std::string_view b);

// The folder the build writes generated assets into (for the tool and tests).
std::string builtAssetFolder();

}  // namespace zem
