// Looking assets up by name in a folder, case-insensitively.
#include "assets/asset_source.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zem {

// A name is looked up by reading the folder afresh on each call and comparing every regular file's
// stem with it, so files added or removed while the program runs are noticed. Both public lookups
// rest on that one scan.
bool sameNameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

DirectoryAssetSource::DirectoryAssetSource(std::string folder) : folder_(std::move(folder)) {}

std::string DirectoryAssetSource::pathOf(std::string_view name) const {
    std::error_code ec;
    // With the error code passed in, a folder that is missing or cannot be opened gives an empty
    // range instead of an exception, so the name counts as absent. If two files share a stem, the
    // one the system lists first wins.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        if (sameNameNoCase(entry.path().stem().string(), name)) return entry.path().string();
    }
    return {};
}

bool DirectoryAssetSource::find(std::string_view name) const { return !pathOf(name).empty(); }

bool DirectoryAssetSource::load(std::string_view name, std::vector<std::uint8_t>& bytes) const {
    const std::string path = pathOf(name);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string builtAssetFolder() {
#ifdef ZEMBRILOTE_BUILT_ASSETS
    return ZEMBRILOTE_BUILT_ASSETS;
#else
    return "assets";
#endif
}

}  // namespace zem
