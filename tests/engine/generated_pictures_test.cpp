// The pictures the build generates: every one of the table exists as an
// uncompressed 8-bit bitmap of its fixed size, and every frame and wall tile
// keeps the convention masked drawing relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_source.h"
#include "display/bmp.h"
#include "display/frame_tables.h"
#include "display/picture_store.h"
#include "playfield/kinds.h"
#include "tests/support/scratch_folder.h"

namespace zem {
namespace {

// Reads the generated bitmaps from the build's asset folder and checks them at two levels. The raw
// bytes are tested for header fields and exact size; the decoded surfaces are tested through the
// frame and wall tile tables, which say where each image and its mask lie on a sheet. Kinds, sheet
// rows, frames and wall tiles are all counted from 1. Rectangles that fall outside a sheet are
// skipped in the mask tests, so anything that reads pixels must either make that check first or
// keep to frames known to be present.
std::vector<std::uint8_t> readGenerated(std::string_view name) {
    return testing::readFileBytes(std::filesystem::path(builtAssetFolder()) / (std::string(name) + ".bmp"));
}

// Bytes are joined lowest first, so 36 04 00 00 in hexadecimal gives 0x436 = 1078, which is 54 +
// 1024. Each is widened to unsigned before the shift, as a top byte of 0x80 or more shifted by 24
// would not fit a signed int. The caller must have checked the size, since nothing here does.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// A failed decoding is recorded with its reason but does not stop the caller, which gets the
// surface as the decoder left it.
Surface decodedPicture(std::string_view name) {
    Surface s;
    std::string why;
    EXPECT_TRUE(decodeBmp(readGenerated(name), s, &why)) << name << ": " << why;
    return s;
}

// Right and bottom are exclusive edges, so a rectangle that ends exactly at the sheet's width or
// height is still inside.
bool insidePicture(const Surface& s, const Rect& r) {
    return r.left >= 0 && r.top >= 0 && r.right <= s.width() && r.bottom <= s.height();
}

// Wherever the mask is white the image is white too, the mask holds nothing
// but black and white, and the figure is not empty.
void expectMaskedPair(const Surface& sheet, const FrameRects& rects, const std::string& what) {
    // Faults are counted and reported once per figure; an expectation on each pixel would flood
    // the output for one bad frame.
    int opaque = 0;
    int faults = 0;
    for (int y = 0; y < rects.image.height(); ++y) {
        for (int x = 0; x < rects.image.width(); ++x) {
            const Pixel m = sheet.pixel(rects.mask.left + x, rects.mask.top + y);
            const Pixel i = sheet.pixel(rects.image.left + x, rects.image.top + y);
            // A black mask pixel belongs to the figure and its image may have any colour.
            // Elsewhere both must be white: a white mask over a red image pixel is one fault, and
            // so is a grey mask pixel.
            if (m == kBlack) ++opaque;
            else if (m != kWhite || i != kWhite) ++faults;
        }
    }
    EXPECT_EQ(faults, 0) << what << ": pixels where the mask is not black yet the image or mask is not white";
    EXPECT_GT(opaque, 0) << what << ": empty figure";
}

TEST(GeneratedPictures, EveryPictureIsAnUncompressed8BitBitmapOfItsSize) {
    for (const PictureInfo& info : pictureTable()) {
        SCOPED_TRACE(std::string(info.name));
        const std::vector<std::uint8_t> b = readGenerated(info.name);
        // The header reads below go up to byte 49, so a short file must end the test here. 54 is
        // the 14-byte file header plus the 40-byte info header, and 1024 is 256 colours of 4
        // bytes.
        ASSERT_GE(b.size(), 54u + 1024u) << "missing or cut short";
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(le32(b, 2), b.size()) << "file size field";
        EXPECT_EQ(le32(b, 10), 54u + 1024u) << "pixels right after a full colour table";
        EXPECT_EQ(le32(b, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(static_cast<std::int32_t>(le32(b, 18)), info.width);
        // The height is signed in the format, and a negative one means rows stored top-down, so
        // the cast must come before the comparison.
        EXPECT_EQ(static_cast<std::int32_t>(le32(b, 22)), info.height) << "positive: rows bottom-up";
        EXPECT_EQ(le16(b, 26), 1);
        EXPECT_EQ(le16(b, 28), 8) << "8 bits per pixel";
        EXPECT_EQ(le32(b, 30), 0u) << "uncompressed";
        EXPECT_EQ(le32(b, 46), 256u) << "256-colour palette";
        // Bitmap rows are padded to a multiple of 4 bytes: a width of 13 gives 16 / 4 * 4 = 16,
        // and a width of 16 gives 19 / 4 * 4 = 16 as well.
        const std::size_t stride = (static_cast<std::size_t>(info.width) + 3) / 4 * 4;
        EXPECT_EQ(b.size(), 54u + 1024u + stride * static_cast<std::size_t>(info.height));
        const Surface s = decodedPicture(info.name);
        EXPECT_EQ(s.width(), info.width);
        EXPECT_EQ(s.height(), info.height);
    }
}

TEST(GeneratedPictures, TheGameFindsThemAllInTheBuildFolder) {
    DirectoryAssetSource source(builtAssetFolder());
    PictureStore store;
    store.loadAll(source);  // stops the test program on a missing or misfit picture
    EXPECT_TRUE(store.loaded());
    EXPECT_NE(store.find("PAT_13"), nullptr);
    EXPECT_NE(store.find("STARTUP"), nullptr);
}

TEST(GeneratedPictures, EveryDrawnFrameHasAnImageOnWhiteAndItsMask) {
    const KindTable& kinds = kindTable();
    const SpriteFrameTable table = buildSpriteFrameTable(kinds);
    for (int k = 1; k <= kKindCount; ++k) {
        const Surface sheet = decodedPicture(kinds[static_cast<std::size_t>(k)].name);
        int checked = 0;
        for (int row = 1; row <= kSheetRows; ++row) {
            for (int f = 1; f <= kinds[static_cast<std::size_t>(k)].frameCount; ++f) {
                const FrameRects& r = table.at(k, row, f);
                // Row 5 of the pot and the bomb and frames 5..8 of the explosion lie off their sheets.
                if (!insidePicture(sheet, r.image) || !insidePicture(sheet, r.mask)) continue;
                expectMaskedPair(sheet, r,
                                 std::string(kinds[static_cast<std::size_t>(k)].name) + " row " + std::to_string(row) +
                                     " frame " + std::to_string(f));
                ++checked;
            }
        }
        // Without this count, a sheet whose rectangles all lay outside it would be skipped
        // entirely and pass. Four rows of two frames already reach 8.
        EXPECT_GE(checked, 8) << kinds[static_cast<std::size_t>(k)].name;
    }
}

// Small white areas of a mask that the figure closes in on every side:
// specks of background showing through a figure. (Larger closed areas, the
// space between a spider's legs, are meant.)
int specksInMask(const Surface& sheet, const Rect& mask) {
    const int w = mask.width(), h = mask.height();
    // Holds -1 for a pixel not yet reached and 1 for one already put on the list, so each white
    // area is flooded and counted once.
    std::vector<int> region(static_cast<std::size_t>(w * h), -1);
    auto white = [&](int x, int y) { return sheet.pixel(mask.left + x, mask.top + y) == kWhite; };
    int specks = 0;
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            if (!white(sx, sy) || region[static_cast<std::size_t>(sy * w + sx)] >= 0) continue;
            // Flood one white area; note its size and whether it reaches the edge.
            std::vector<std::pair<int, int>> todo{{sx, sy}};
            // Pixels are marked when they are pushed, not when they are popped; otherwise one
            // pixel could be pushed by several neighbours and make size too large.
            region[static_cast<std::size_t>(sy * w + sx)] = 1;
            int size = 0;
            bool edge = false;
            while (!todo.empty()) {
                // The pair is copied on purpose, because a reference into the vector would dangle
                // after pop_back.
                const auto [x, y] = todo.back();
                todo.pop_back();
                ++size;
                edge = edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const int nx[4] = {x + 1, x - 1, x, x};
                const int ny[4] = {y, y, y + 1, y - 1};
                for (int i = 0; i < 4; ++i) {
                    // The bounds tests come before white(), which would otherwise read outside the
                    // mask. Only the four straight neighbours join, so two white pixels that touch
                    // at a corner are two areas.
                    if (nx[i] < 0 || ny[i] < 0 || nx[i] >= w || ny[i] >= h || !white(nx[i], ny[i])) continue;
                    int& r = region[static_cast<std::size_t>(ny[i] * w + nx[i])];
                    if (r >= 0) continue;
                    r = 1;
                    todo.emplace_back(nx[i], ny[i]);
                }
            }
            // A closed area of 3 pixels is a speck and one of 4 is not; a single white pixel on
            // the mask's border is not one either, as it is open to the outside.
            if (!edge && size <= 3) ++specks;
        }
    return specks;
}

TEST(GeneratedPictures, NoBackgroundShowsThroughTheMiddleOfAFigure) {
    const KindTable& kinds = kindTable();
    const SpriteFrameTable table = buildSpriteFrameTable(kinds);
    for (int k = 1; k <= kKindCount; ++k) {
        const Surface sheet = decodedPicture(kinds[static_cast<std::size_t>(k)].name);
        for (int row = 1; row <= kSheetRows; ++row)
            for (int f = 1; f <= kinds[static_cast<std::size_t>(k)].frameCount; ++f) {
                const FrameRects& r = table.at(k, row, f);
                // Only the mask is read here, so a frame is checked even if its image rectangle
                // lies off the sheet.
                if (!insidePicture(sheet, r.mask)) continue;
                EXPECT_EQ(specksInMask(sheet, r.mask), 0)
                    << kinds[static_cast<std::size_t>(k)].name << " row " << row << " frame " << f;
            }
    }
    const Surface muur = decodedPicture("muur");
    const WallTileTable tiles = buildWallTileTable();
    for (int c = 1; c <= kWallTileCount; ++c)
        EXPECT_EQ(specksInMask(muur, tiles.tiles[static_cast<std::size_t>(c)].mask), 0) << "wall tile " << c;
}

TEST(GeneratedPictures, FramesOfOneRowDifferSoTheFiguresMove) {
    // Rows 1..4 are the four directions with their animation; a row whose
    // frames were all alike would show a figure sliding without moving.
    const KindTable& kinds = kindTable();
    const SpriteFrameTable table = buildSpriteFrameTable(kinds);
    for (int k = 1; k <= kKindCount; ++k) {
        const KindInfo& kind = kinds[static_cast<std::size_t>(k)];
        const Surface sheet = decodedPicture(kind.name);
        // The explosion is held to the four frames that lie on its sheet, because the comparison
        // below reads pixels without a bounds check.
        const int frames = k == kExplosie ? 4 : kind.frameCount;
        for (int row = 1; row <= 4; ++row) {
            const FrameRects& first = table.at(k, row, 1);
            bool differs = false;
            // Each frame is compared with the first, and one differing pixel is enough to end all
            // three loops. A kind with a single frame would never enter this loop and would fail
            // the expectation.
            for (int f = 2; f <= frames && !differs; ++f) {
                const FrameRects& other = table.at(k, row, f);
                for (int y = 0; y < first.image.height() && !differs; ++y)
                    for (int x = 0; x < first.image.width() && !differs; ++x)
                        differs = sheet.pixel(first.image.left + x, first.image.top + y) !=
                                  sheet.pixel(other.image.left + x, other.image.top + y);
            }
            EXPECT_TRUE(differs) << kind.name << " row " << row;
        }
    }
}

TEST(GeneratedPictures, WallTilesHaveMasksAndTheUnusedRowsStayWhite) {
    const Surface muur = decodedPicture("muur");
    const WallTileTable tiles = buildWallTileTable();
    for (int c = 1; c <= kWallTileCount; ++c)
        expectMaskedPair(muur, tiles.tiles[static_cast<std::size_t>(c)], "wall tile " + std::to_string(c));
    // Pixel rows 12 to 15 are checked over the full width of the sheet, and the first pixel that
    // is not white ends the test.
    for (int y = 12; y < 16; ++y)
        for (int x = 0; x < muur.width(); ++x) ASSERT_EQ(muur.pixel(x, y), kWhite) << x << "," << y;
}

TEST(GeneratedPictures, TitleLeavesADarkPlaceForTheWhiteVersionText) {
    // "version 1.5" is drawn in white, 12 pixels high, at (40, 312).
    const Surface title = decodedPicture("startup");
    // The area is a little larger than the text: it starts 2 pixels left of and above (40, 312),
    // and goes down to row 327 where the text ends at 323.
    for (int y = 310; y < 328; ++y) {
        for (int x = 38; x < 120; ++x) {
            const Pixel p = title.pixel(x, y);
            // The weights add up to 1000, so the result stays within 0 to 255. A grey of 64 gives
            // 64 and passes; full green gives 587 * 255 / 1000 = 149 and fails.
            const int luminance = (299 * ((p >> 16) & 0xff) + 587 * ((p >> 8) & 0xff) + 114 * (p & 0xff)) / 1000;
            ASSERT_LT(luminance, 96) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace zem
