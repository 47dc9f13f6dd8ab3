// Loading and lookup of the pictures.
#include "display/picture_store.h"

#include <string>
#include <vector>

#include "display/bmp.h"
#include "base/fatal_error.h"

namespace zem {

namespace {

// Holds the fixed list of picture names and sizes and fills one surface slot for each entry.
// Loading fetches the bytes, decodes them and hands the result to set(), the one place where a
// picture is checked and stored. Lookups go by name through the same list, so an entry's position
// here is also its slot in pictures_.
constexpr std::array<PictureInfo, kPictureCount> kPictures{{
    {"pat_1", 64, 64},      {"pat_2", 64, 64},     {"pat_3", 64, 64},      {"pat_4", 64, 64},
    {"pat_5", 64, 64},      {"pat_6", 64, 64},     {"pat_7", 64, 64},      {"pat_8", 64, 64},
    {"pat_9", 64, 64},      {"pat_10", 64, 64},    {"pat_11", 64, 64},     {"pat_12", 64, 64},
    {"Pat_13", 64, 64},     {"muur", 1128, 16},    {"slak", 256, 120},     {"rots", 256, 120},
    {"hopman", 256, 120},   {"ballon", 256, 120},  {"spin", 256, 120},     {"zwart", 256, 120},
    {"alien", 256, 120},    {"crusher", 256, 120}, {"yzer", 256, 120},     {"pot", 120, 96},
    {"schoppen", 256, 120}, {"lont", 256, 120},    {"bom", 256, 96},       {"rots3x3", 768, 180},
    {"yzer3x3", 768, 180},  {"explosie", 384, 144}, {"startup", 512, 342},
}};

// A linear search that ignores case; -1 means the name is not in the table.
int indexOf(std::string_view name) {
    for (int i = 0; i < kPictureCount; ++i) {
        if (sameNameNoCase(kPictures[static_cast<std::size_t>(i)].name, name)) return i;
    }
    return -1;
}

}  // namespace

const std::array<PictureInfo, kPictureCount>& pictureTable() { return kPictures; }

void PictureStore::loadAll(const AssetSource& source) {
    // One buffer serves all the pictures in turn.
    std::vector<std::uint8_t> bytes;
    for (const PictureInfo& info : kPictures) {
        const std::string name(info.name);
        // load fails for a missing picture too; both read as not found.
        if (!source.load(info.name, bytes)) fatalError("Picture " + name + " not found");
        std::string why;
        Surface picture;
        if (!decodeBmp(bytes, picture, &why)) fatalError("Picture " + name + " cannot be read: " + why);
        set(info.name, std::move(picture));
    }
    // Reached only when the whole table has loaded; set() alone leaves the flag as it was.
    loaded_ = true;
}

void PictureStore::set(std::string_view name, Surface picture) {
    const int i = indexOf(name);
    // The index is used right after this check, so the code relies on fatalError not returning.
    if (i < 0) fatalError("Picture " + std::string(name) + " is not one of the game's pictures");
    const PictureInfo& info = kPictures[static_cast<std::size_t>(i)];
    // The size must match exactly, with no scaling: a 64 x 63 pattern is refused.
    if (picture.width() != info.width || picture.height() != info.height) {
        fatalError("Picture " + std::string(info.name) + " is " + std::to_string(picture.width()) + " x " +
                   std::to_string(picture.height()) + " pixels, not " + std::to_string(info.width) + " x " +
                   std::to_string(info.height));
    }
    // Setting a name again replaces the surface within its slot, so pointers from find() then see
    // the new picture.
    pictures_[static_cast<std::size_t>(i)] = std::move(picture);
}

// An unknown name and a picture not yet set both give nullptr. The pointer leads into the store
// and must not outlive it.
const Surface* PictureStore::find(std::string_view name) const {
    const int i = indexOf(name);
    if (i < 0 || pictures_[static_cast<std::size_t>(i)].isNull()) return nullptr;  // not set yet
    return &pictures_[static_cast<std::size_t>(i)];
}

const Surface& PictureStore::get(std::string_view name) const {
    const Surface* picture = find(name);
    if (!picture) fatalError("Picture " + std::string(name) + " not found");
    return *picture;
}

}  // namespace zem
