// Background, composition and window drawing of the room.
#include "display/display.h"

#include <algorithm>
#include <array>

#include "display/font.h"
#include "display/hint_overlay.h"
#include "display/scaled_copy.h"
#include "display/status_line.h"
#include "base/geometry.h"
#include "base/fatal_error.h"

namespace zem {

namespace {

// Builds the room picture in three layers. The background holds the pattern, wall tiles and status
// fields; the composition is a copy of it with sprites on top; the window is the composition
// enlarged by the scale shift, with hint marks drawn last. A room is drawn by drawBackground, then
// drawStone for its tiles, composeAll, drawFrame and one of the present calls. Moving things are
// removed by copying the background over them. buildTables must come before tiles or sprites are
// drawn, and the surfaces must have their size before anything is drawn on them.
constexpr int kPatternSize = 64;
constexpr int kPatternColumns = 8;  // 8 x 6 squares cover 512 x 344, the last row cut
constexpr int kPatternRows = 6;

struct ShadowOffset {
    int dx;
    int dy;
};

// How far each tile group throws its shadow: flat blobs lie low, the teal
// slopes stand a little taller, small decorations barely lift. Clods fill
// their cell like the earth they sit in, so they throw the earth's shadow
// and the room's edge keeps one even shadow beside them.
ShadowOffset shadowOf(int code) {
    switch (code) {
        case 1: case 2: case 3: case 46:
            return {2, 1};
        case 37: case 38: case 39: case 40: case 41: case 42:
            return {2, 2};
        case 44: case 45: case 47:
            return {1, 1};
        default:
            return {3, 2};
    }
}

const Rect kSurfaceRect{0, 0, kSurfaceWidth, kSurfaceHeight};

}  // namespace

std::string versionText() { return "version 1.5"; }

// Keeps the addresses of surfaces owned elsewhere, so pictures_ must leave them in place while
// drawing goes on. Kinds count from 1, and entry 0 of sheets_ is not set here.
void Display::buildTables(const KindTable& kinds) {
    frames_ = buildSpriteFrameTable(kinds);
    for (std::size_t k = 1; k <= kKindCount; ++k) sheets_[k] = &pictures_.get(kinds[k].name);
    wallTiles_ = buildWallTileTable();
    wallSheet_ = &pictures_.get("muur");
}

// Also stores the scale and frame that windowMetrics reports later. The window surface keeps its
// old size until resizeWindow is called, as both callers here do next.
WindowBounds Display::computeWindowBounds(bool small, int desktopWidth, int desktopHeight, const WindowFrame& frame) {
    scaleShift_ = scaleShiftFor(small, desktopWidth, desktopHeight, frame);
    frame_ = frame;
    return windowBoundsFor(scaleShift_, desktopWidth, desktopHeight, frame);
}

WindowMetrics Display::windowMetrics(int windowLeft, int windowTop) const {
    return WindowMetrics{windowLeft, windowTop, scaleShift_, frame_.captionMenuHeight, frame_.borderWidth,
                         frame_.borderHeight};
}

// Starts with the small size. The title picture ends up in the composition only, so a present call
// is still needed to bring it to the window.
WindowBounds Display::setUpDisplay(int desktopWidth, int desktopHeight, const WindowFrame& frame) {
    const WindowBounds bounds = computeWindowBounds(true, desktopWidth, desktopHeight, frame);
    composition_.resize(kSurfaceWidth, kSurfaceHeight);
    background_.resize(kSurfaceWidth, kSurfaceHeight);
    resizeWindow();
    drawTitlePicture();
    return bounds;
}

// The room need not be composed again: the composition does not depend on the scale, so it is just
// copied out at the new one.
WindowBounds Display::applyScreenSize(bool small, int desktopWidth, int desktopHeight, const WindowFrame& frame) {
    const WindowBounds bounds = computeWindowBounds(small, desktopWidth, desktopHeight, frame);
    resizeWindow();
    presentAll();
    return bounds;
}

// Surfaces that already exist are left alone, so a composed room survives a change of scale.
// Nothing is presented here.
void Display::setScaleShift(int scaleShift) {
    scaleShift_ = std::clamp(scaleShift, 0, 16);
    if (composition_.isNull()) composition_.resize(kSurfaceWidth, kSurfaceHeight);
    if (background_.isNull()) background_.resize(kSurfaceWidth, kSurfaceHeight);
    resizeWindow();
}

void Display::freeDisplay() {
    composition_.release();
    background_.release();
    window_.release();
}

void Display::resizeWindow() {
    const int w = scaledSize(kSurfaceWidth, scaleShift_);
    const int h = scaledSize(kSurfaceHeight, scaleShift_);
    // An unchanged size returns early, so the listener hears only of real changes.
    if (window_.width() == w && window_.height() == h) return;
    window_.resize(w, h);
    if (listener_) listener_->windowResized(w, h);
}

void Display::copyToWindow(const Surface& source, const Rect& rect) {
    const Rect changed = copyScaled(source, window_, rect, RasterOp::kCopy, scaleShift_);
    // The copy has just painted over any marks inside rect, so they are put back before the
    // listener is told of the change.
    if (!hint_.empty()) drawHintMarks(window_, hint_, rect, scaleShift_);
    if (listener_ && !changed.isEmpty()) listener_->windowChanged(changed);
}

void Display::drawBackground(int pattern) {
    currentPattern_ = pattern;
    // A pattern number without a picture (only a damaged room file holds
    // one) shows plain white rather than stopping the game.
    patternTile_ = pattern == 0 ? nullptr : pictures_.find("PAT_" + std::to_string(pattern));
    // This repaints the whole background, tiles and status fields included, so those have to be
    // drawn again afterwards.
    restoreBackground(kSurfaceRect);
}

void Display::restoreBackground(const Rect& rect) {
    const Surface* tile = patternTile_;
    if (!tile) {
        fillRect(background_, rect, kWhite);
        return;
    }
    for (int j = 0; j < kPatternRows; ++j) {
        for (int i = 0; i < kPatternColumns; ++i) {
            const Rect square{kPatternSize * i, kPatternSize * j, kPatternSize * (i + 1), kPatternSize * (j + 1)};
            // Each pattern square paints just its share of rect. For a rect from x = 60 to 72,
            // square 0 paints 60 to 64 and square 1 paints 64 to 72, which is 0 to 8 within the
            // tile picture.
            Rect part = intersectRect(square, rect);
            if (part.isEmpty()) continue;
            Rect from = part;
            from.offset(-kPatternSize * i, -kPatternSize * j);
            copyArea(*tile, background_, from, RasterOp::kCopy, part);
        }
    }
}

void Display::drawStone(int code, int column, int row) {
    // The code indexes the tile table below, so one outside 1..kWallTileCount stops the program.
    if (code < 1 || code > kWallTileCount) fatalError("programming errror in mkStone");
    const FrameRects& tile = wallTiles_.tiles[static_cast<std::size_t>(code)];
    const Rect cell = cellRect(column, row);
    Rect shadow = cell;
    const ShadowOffset offset = shadowOf(code);
    shadow.offset(offset.dx, offset.dy);
    // The shadow is the tile's own mask, moved right and down: code 1 in column 2, row 1 has its
    // cell at (12, 0) and its shadow at (14, 1). It goes down before the tile, which then covers
    // the overlap. The rest falls on the cells to the right and below, so neighbours drawn earlier
    // are darkened and those drawn later cover it.
    copyArea(*wallSheet_, background_, tile.mask, RasterOp::kAnd, shadow);
    drawMasked(*wallSheet_, tile, background_, cell);
}

// Wipes every sprite from the composition, so drawFrame calls come after it.
void Display::composeAll() { copyArea(background_, composition_, kSurfaceRect, RasterOp::kCopy, kSurfaceRect); }

void Display::eraseArea(const Rect& rect) { copyArea(background_, composition_, rect, RasterOp::kCopy, rect); }

void Display::drawFrame(int kind, int sheetRow, int frame, const Rect& bounds) {
    // Unlike a bad tile code, a kind outside the table is skipped without a message.
    if (kind < 1 || kind > kKindCount) return;
    const Surface* sheet = sheets_[static_cast<std::size_t>(kind)];
    drawMasked(*sheet, frames_.at(kind, sheetRow, frame), composition_, bounds);
}

namespace {

// Twelve points round a circle (cos, sin in thousandths), for the stun stars.
constexpr std::array<std::array<int, 2>, 12> kCircle{{{1000, 0},
                                                     {866, 500},
                                                     {500, 866},
                                                     {0, 1000},
                                                     {-500, 866},
                                                     {-866, 500},
                                                     {-1000, 0},
                                                     {-866, -500},
                                                     {-500, -866},
                                                     {0, -1000},
                                                     {500, -866},
                                                     {866, -500}}};

constexpr Pixel kStarEdge = rgb(0x1c, 0x1a, 0x24);   // the pictures' outline
constexpr Pixel kStarGold = rgb(0xff, 0xd2, 0x3c);
constexpr Pixel kStarLight = rgb(0xff, 0xf2, 0x8a);
constexpr Pixel kStarDim = rgb(0xf8, 0xa0, 0x30);

// The right and bottom edges of clip are excluded. Callers pass a clip that lies within the
// surface, which keeps setPixel in range.
void plot(Surface& s, const Rect& clip, int x, int y, Pixel p) {
    if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) s.setPixel(x, y, p);
}

// A small four-pointed star with a dark rim, so it shows on sky and earth alike.
void drawStar(Surface& s, const Rect& clip, int x, int y) {
    // The rim reaches three pixels from the centre, so a star near the edge of clip is cut off
    // there.
    for (const auto& [dx, dy] : {std::array{-3, 0}, {3, 0}, {0, -3}, {0, 3}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        plot(s, clip, x + dx, y + dy, kStarEdge);
    for (const auto& [dx, dy] : {std::array{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        plot(s, clip, x + dx, y + dy, kStarGold);
    plot(s, clip, x, y, kStarLight);
}

}  // namespace

// Draws into the composition only, within bounds, so erasing and presenting that same rectangle is
// enough to move the stars on.
void Display::drawStunned(const Rect& bounds, int stepsLeft) {
    const Rect clip = intersectRect(bounds, kSurfaceRect);
    if (clip.isEmpty()) return;
    // Three stars on a flat ring round the head, a twelfth of a turn a step;
    // the one behind the head is a dim spark.
    const int cx = (bounds.left + bounds.right) / 2;
    const int cy = bounds.top + 4;
    // Bounds 24 wide give a radius of 12 - 3 = 9; very narrow ones still get 2.
    const int rx = std::max(2, (bounds.right - bounds.left) / 2 - 3);
    // The remainder of a negative number is negative in C++, so 12 is added and the remainder
    // taken again: -1 becomes 11.
    const int turn = ((stepsLeft % 12) + 12) % 12;
    for (int k = 0; k < 3; ++k) {
        // Four entries apart is a third of a circle. Turn 0 uses entries 0, 4 and 8, of which only
        // 8 has a negative sine and is dim; turn 3 uses 3, 7 and 11, and the last two are dim.
        const auto& [c, sn] = kCircle[static_cast<std::size_t>((turn + 4 * k) % 12)];
        const int x = cx + rx * c / 1000;
        // The ring is only two pixels high each way, which makes it look flat.
        const int y = cy + 2 * sn / 1000;
        if (sn < -100) plot(composition_, clip, x, y, kStarDim);
        else drawStar(composition_, clip, x, y);
    }
}

void Display::presentAll() { copyToWindow(composition_, kSurfaceRect); }

void Display::presentArea(const Rect& rect) { copyToWindow(composition_, rect); }

void Display::blinkPlayer(bool show, const Rect& playerBounds) {
    // The composition keeps the player while the background is shown, so the next call with show
    // set brings the player back without drawing again.
    copyToWindow(show ? composition_ : background_, playerBounds);
}

void Display::showHint(const HintTrail& trail) {
    // Must run while hint_ still holds the old trail, whose cells it restores.
    clearHint();
    hint_ = trail;
    for (int i = 0; i < hint_.count; ++i) {
        const Rect cell = hintMarkRect(hint_.marks[static_cast<std::size_t>(i)]);
        // Marks go straight to the window and never into the composition, which is why clearHint
        // can remove them with a plain copy.
        drawHintMarks(window_, hint_, cell, scaleShift_);
        const Rect changed = intersectRect(scaledRect(widenToFour(cell), scaleShift_), window_.bounds());
        if (listener_ && !changed.isEmpty()) listener_->windowChanged(changed);
    }
}

void Display::clearHint() {
    const HintTrail shown = hint_;
    // Emptied before the copies below, because copyToWindow would otherwise draw the same marks
    // again.
    hint_.clear();
    for (int i = 0; i < shown.count; ++i) copyToWindow(composition_, hintMarkRect(shown.marks[static_cast<std::size_t>(i)]));
}

void Display::drawStatusField(std::int32_t value, int field) {
    const StatusField* f = statusField(field);
    // An unknown field, or a call while there is no background, is ignored.
    if (!f || background_.isNull()) return;
    // Drawn on the background so that later erasing brings the number back rather than removing
    // it. The copy to the composition then replaces whatever was in the box.
    const Rect box = drawStatusFieldOn(background_, value, *f);
    copyArea(background_, composition_, box, RasterOp::kCopy, box);
    copyToWindow(background_, box);
}

void Display::updateStatusLine(std::int32_t score, std::int32_t spades) {
    drawStatusField(score, kScoreField);
    drawStatusField(spades, kSpadesField);
}

void Display::setTitle(const std::string& text) {
    if (listener_) listener_->captionChanged(text);
}

// Changes the composition only; the caller presents it.
void Display::drawTitlePicture() {
    hint_.clear();  // the marks were the room's, and the title takes its place
    const Surface& picture = pictures_.get("startup");
    copyArea(picture, composition_, picture.bounds(), RasterOp::kCopy, picture.bounds());
    drawText(composition_, kVersionTextX, kVersionTextY, versionText(), kWhite, kTitleFace);
}

// Draws straight into the window and leaves the composition as it was, so the next presentAll
// replaces this picture.
void Display::showTitlePicture(std::string_view name) {
    const Surface& picture = pictures_.get(name);
    // Whole 4-pixel blocks only, so the enlarged picture has no half rows.
    const Rect area{0, 0, picture.width() & ~3, picture.height() & ~3};
    const Rect changed = copyScaled(picture, window_, area, RasterOp::kCopy, scaleShift_);
    // The text moves with the scale but keeps its size.
    drawText(window_, scaledCoordinate(kVersionTextX, scaleShift_), scaledCoordinate(kVersionTextY, scaleShift_),
             versionText(), kWhite, kTitleFace);
    if (listener_ && !changed.isEmpty()) listener_->windowChanged(changed);
}

}  // namespace zem
