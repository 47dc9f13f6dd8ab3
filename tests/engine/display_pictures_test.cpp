// Reading pictures, the picture store and the sheet layout of frames and tiles.
#include <gtest/gtest.h>

#include "display/bmp.h"
#include "display/frame_tables.h"
#include "display/picture_store.h"
#include "playfield/kinds.h"
#include "tests/support/fatal_trap.h"
#include "tests/support/picture_fixtures.h"

namespace zem {
namespace {

using testing::encodeBmp;
using testing::fatalTextOf;

// The four marks make a wrong decode unequal: red and blue at opposite ends of the first column
// catch swapped rows, green at the far end of the top row catches mirrored columns, and the 1, 2,
// 3 pixel catches swapped colour channels.
Surface smallPicture() {
    // Width 5 makes every file row carry 3 bytes of padding.
    Surface s(5, 3, kWhite);
    s.setPixel(0, 0, rgb(255, 0, 0));
    s.setPixel(4, 0, rgb(0, 255, 0));
    s.setPixel(2, 1, rgb(1, 2, 3));
    s.setPixel(0, 2, rgb(0, 0, 255));
    return s;
}

TEST(Bmp, DecodesBottomUpAndTopDownRowsWithPadding) {
    for (bool topDown : {false, true}) {
        Surface decoded;
        std::string why;
        ASSERT_TRUE(decodeBmp(encodeBmp(smallPicture(), topDown), decoded, &why)) << why;
        EXPECT_EQ(decoded, smallPicture()) << "topDown " << topDown;
    }
}

TEST(Bmp, RefusesDamagedOrForeignFilesAndLeavesTheSurface) {
    const std::vector<std::uint8_t> good = encodeBmp(smallPicture());
    struct Case {
        const char* what;
        std::size_t at;  // byte changed, or the size to cut to when value < 0
        int value;
    };
    // Multi-byte fields are little-endian. In the last case byte 11 is the second byte of the
    // pixel offset, so 0x7f puts the pixels at 32512 or later, far beyond so small a picture.
    const Case cases[] = {
        {"not BM", 0, 'X'},
        {"24 bits per pixel", 28, 24},
        {"run-length compressed", 30, 1},
        {"zero width", 18, 0},
        {"colour table of 300 entries", 46, 44},  // low byte of 300 with the next byte set below
        {"colour index beyond a 2-entry table", 46, 2},
        {"cut in the colour table", 100, -1},
        {"cut in the pixel rows", good.size() - 2, -1},
        {"pixel offset past the end", 11, 0x7f},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        if (c.value < 0) {
            bytes.resize(c.at);
        } else {
            bytes[c.at] = static_cast<std::uint8_t>(c.value);
            // 300 does not fit in one byte: 44 at byte 46 plus 1 x 256 at byte 47 makes it. The
            // case is picked out by the digits in its text, so rewording that text would drop the
            // second byte.
            if (std::string(c.what).find("300") != std::string::npos) bytes[47] = 1;
        }
        // A 2 x 2 black surface shares neither size nor colour with the 5 x 3 picture, so a
        // decoder that writes its output before it has checked everything is caught by the
        // comparison below.
        Surface out(2, 2, kBlack);
        std::string why;
        EXPECT_FALSE(decodeBmp(bytes, out, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(out, Surface(2, 2, kBlack)) << c.what;
    }
}

TEST(PictureStore, FindsEveryPictureRegardlessOfCase) {
    const MemoryAssetSource& source = testing::fixturePictureSource();  // names in upper case
    PictureStore store;
    store.loadAll(source);
    for (const PictureInfo& info : pictureTable()) {
        const Surface* p = store.find(info.name);
        ASSERT_NE(p, nullptr) << info.name;
        EXPECT_EQ(p->width(), info.width) << info.name;
        EXPECT_EQ(p->height(), info.height) << info.name;
    }
    // Both sides are pointers, so equality means the two spellings reach the same stored surface.
    // For a name it lacks, find gives null, while get stops with a message.
    EXPECT_EQ(store.find("PAT_" + std::to_string(13)), store.find("Pat_13"));
    EXPECT_EQ(store.find("STARTUP"), store.find("startup"));
    EXPECT_EQ(store.find("pat_14"), nullptr);
    EXPECT_EQ(fatalTextOf([&] { store.get("pat_0"); }), "Picture pat_0 not found");
    PictureStore other;
    // A right-sized 64 x 64 surface is still refused, because the name must be in the picture
    // table. A listed name can be set without loadAll, in either case of letters.
    EXPECT_EQ(fatalTextOf([&] { other.set("pat_14", Surface(64, 64)); }),
              "Picture pat_14 is not one of the game's pictures");
    EXPECT_EQ(other.find("muur"), nullptr);
    other.set("MUUR", Surface(1128, 16));
    EXPECT_NE(other.find("muur"), nullptr);
}

TEST(PictureStore, StopsNamingAMissingUnreadableOrWronglySizedPicture) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;  // empty: remove the picture
        const char* message;
    };
    // Messages use the table's spelling (Pat_13), not the source's (PAT_13). The size must match
    // exactly: wall tiles use only the top 12 rows of muur, yet a sheet 12 rows high is refused.
    const Case cases[] = {
        {"YZER", {}, "Picture yzer not found"},
        {"BOM", {'B', 'M', 0, 0}, "Picture bom cannot be read: file too short"},
        {"PAT_13", encodeBmp(Surface(64, 63)), "Picture Pat_13 is 64 x 63 pixels, not 64 x 64"},
        {"MUUR", encodeBmp(Surface(1128, 12)), "Picture muur is 1128 x 12 pixels, not 1128 x 16"},
    };
    for (const Case& c : cases) {
        MemoryAssetSource source = testing::fixturePictureSource();
        if (c.bytes.empty()) {
            source.remove(c.name);
        } else {
            source.add(c.name, c.bytes);
        }
        PictureStore store;
        EXPECT_EQ(fatalTextOf([&] { store.loadAll(source); }), c.message);
        // fatalTextOf returns after the stop, so the store can still be examined: a load that
        // broke off must not count as loaded.
        EXPECT_FALSE(store.loaded());
    }
}

TEST(FrameTables, GeometryOfEveryKind) {
    struct Row {
        int kind;
        int w;
        int pitch;   // image x of frame f is 2 * pitch * (f - 1)
        int rowTop;  // sheet row r starts at rowTop * (r - 1)
        int row5Height;
        int frames;
    };
    const Row rows[] = {
        {kSlak, 24, 32, 24, 12, 4},     {kRots, 24, 32, 24, 24, 4},     {kHopman, 24, 32, 24, 12, 4},
        {kBallon, 24, 32, 24, 24, 4},   {kPot, 24, 32, 24, 12, 2},      {kSpin, 24, 32, 24, 12, 4},
        {kZwart, 24, 32, 24, 12, 4},    {kSchoppen, 12, 32, 24, 12, 4}, {kAlien, 24, 32, 24, 12, 4},
        {kCrusher, 24, 32, 24, 12, 4},  {kYzer, 24, 32, 24, 12, 4},     {kBom, 12, 32, 24, 6, 4},
        {kLont, 12, 32, 24, 6, 4},      {kRots3x3, 36, 48, 36, 36, 8},  {kYzer3x3, 36, 48, 36, 18, 8},
        {kExplosie, 36, 48, 36, 18, 8},
    };
    const SpriteFrameTable table = buildSpriteFrameTable(kindTable());
    for (const Row& row : rows) {
        for (int r = 1; r <= kSheetRows; ++r) {
            for (int f = 1; f <= kMaxFrames; ++f) {
                const FrameRects& got = table.at(row.kind, r, f);
                // A kind with fewer frames than kMaxFrames must have empty rectangles for the
                // rest; kPot, for one, has only frames 1 and 2.
                if (f > row.frames) {
                    EXPECT_TRUE(got.image.isEmpty() && got.mask.isEmpty()) << row.kind << " " << r << " " << f;
                    continue;
                }
                const int left = 2 * row.pitch * (f - 1);
                const int top = row.rowTop * (r - 1);
                // Image and mask alternate along the sheet, so a frame takes two pitches. Row 5
                // may be lower than the others: for kBom frame 2 it runs from x 64 to 76 and from
                // y 96 to 102.
                const int h = r == 5 ? row.row5Height : row.w;
                EXPECT_EQ(got.image, (Rect{left, top, left + row.w, top + h})) << row.kind << " " << r << " " << f;
                EXPECT_EQ(got.mask, (Rect{left + row.pitch, top, left + row.pitch + row.w, top + h}))
                    << row.kind << " " << r << " " << f;
            }
        }
    }
    EXPECT_EQ(table.at(kSlak, 5, 1).image, (Rect{0, 96, 24, 108}));
    EXPECT_EQ(table.at(kRots, 5, 1).image, (Rect{0, 96, 24, 120}));
    EXPECT_EQ(table.at(kRots3x3, 2, 3).image, (Rect{192, 36, 228, 72}));
    EXPECT_EQ(table.at(kRots3x3, 2, 3).mask.left, 240);
    // Kinds and rows count from 1, so kind 0, one past the last kind and row 6 lie outside the
    // table and must come back empty.
    EXPECT_TRUE(table.at(0, 1, 1).image.isEmpty());
    EXPECT_TRUE(table.at(kKindCount + 1, 1, 1).image.isEmpty());
    EXPECT_TRUE(table.at(kSlak, 6, 1).image.isEmpty());
}

TEST(FrameTables, WallTiles) {
    const WallTileTable table = buildWallTileTable();
    // Tiles count from 1 and take 24 pixels each, 12 of image and then 12 of mask. Tile 47 starts
    // at 24 x 46 = 1104 and its mask ends at 1128, exactly the width required of muur.
    for (int c = 1; c <= kWallTileCount; ++c) {
        const FrameRects& t = table.tiles[static_cast<std::size_t>(c)];
        EXPECT_EQ(t.image, (Rect{24 * (c - 1), 0, 24 * (c - 1) + 12, 12})) << c;
        EXPECT_EQ(t.mask, (Rect{24 * (c - 1) + 12, 0, 24 * (c - 1) + 24, 12})) << c;
    }
    EXPECT_EQ(table.tiles[47].image.left, 1104);
    EXPECT_EQ(table.tiles[47].mask.left, 1116);
}

}  // namespace
}  // namespace zem
