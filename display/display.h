// The room's picture: the background surface (pattern, wall tiles with their
// shadows, status fields), the composition surface (background plus moving
// objects) and the window-sized image the window shows, enlarged by the
// screen mode. Everything is software drawing, so the headless tool renders
// exactly what the window shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/frame_tables.h"
#include "display/picture_store.h"
#include "display/surface.h"
#include "display/window_bounds.h"
#include "playfield/kinds.h"
#include "world/hint_trail.h"

namespace zem {

// The window side: told which part of the window image changed (to repaint
// it), when the image got a new size and when the caption changes.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void windowChanged(const Rect& /*windowRect*/) {}
    virtual void windowResized(int /*width*/, int /*height*/) {}
    virtual void captionChanged(const std::string& /*text*/) {}
};

class Display {
public:
    explicit Display(const PictureStore& pictures) : pictures_(pictures) {}

    // Tables rebuilt at every session: each kind's sheet and frame
    // rectangles, and the wall tiles. Built before anything is drawn.
    void buildTables(const KindTable& kinds);

    // Sets the scale shift for the screen mode on this desktop, remembers the
    // frame sizes and returns the window's bounds.
    WindowBounds computeWindowBounds(bool small, int desktopWidth, int desktopHeight, const WindowFrame& frame);
    // What the mouse control needs, for the window at (left, top) on the screen.
    WindowMetrics windowMetrics(int windowLeft, int windowTop) const;

    // Starts in the small-screen mode: sizes the window, creates the two
    // surfaces and puts the title picture on the composition.
    WindowBounds setUpDisplay(int desktopWidth, int desktopHeight, const WindowFrame& frame);
    // Switches the screen mode, resizes the window image and shows the room.
    WindowBounds applyScreenSize(bool small, int desktopWidth, int desktopHeight, const WindowFrame& frame);
    void freeDisplay();
    int scaleShift() const { return scaleShift_; }
    // Sets the enlargement directly (the room tool renders at a chosen
    // scale) and resizes the window image; the caller presents.
    void setScaleShift(int scaleShift);
    void setWindowListener(WindowListener* listener) { listener_ = listener; }

    // Background.
    void drawBackground(int pattern);
    void restoreBackground(const Rect& rect);
    // Draws wall tile code (1..47) with its shadow at a cell; any other code
    // stops the program.
    void drawStone(int code, int column, int row);
    int currentPattern() const { return currentPattern_; }

    // Composition and window.
    void composeAll();
    void eraseArea(const Rect& rect);
    void drawFrame(int kind, int sheetRow, int frame, const Rect& bounds);
    void drawStunned(const Rect& bounds, int stepsLeft);
    void presentAll();
    void presentArea(const Rect& rect);
    void blinkPlayer(bool show, const Rect& playerBounds);

    // The hint, over the window picture only: every copy into the window
    // draws the marks it covers again, so they stay on top; the surfaces the
    // room is drawn on never hold them. clearHint shows the cells as the
    // composition has them.
    void showHint(const HintTrail& trail);
    void clearHint();
    const HintTrail& hint() const { return hint_; }

    // Status fields (1 score, 3 spades) and the caption.
    void drawStatusField(std::int32_t value, int field);
    void updateStatusLine(std::int32_t score, std::int32_t spades);
    void setTitle(const std::string& text);

    // The title picture with the version text: onto the composition, or
    // straight into the window (About screen, repaint while it is up).
    void drawTitlePicture();
    void showTitlePicture(std::string_view name);

    const Surface& background() const { return background_; }
    const Surface& composition() const { return composition_; }
    const Surface& window() const { return window_; }

private:
    void resizeWindow();
    void copyToWindow(const Surface& source, const Rect& rect);

    const PictureStore& pictures_;
    Surface background_;
    Surface composition_;
    Surface window_;
    int scaleShift_ = 16;
    WindowFrame frame_{};
    int currentPattern_ = 0;
    const Surface* patternTile_ = nullptr;  // picture of currentPattern_, if any
    SpriteFrameTable frames_{};
    std::array<const Surface*, kKindCount + 1> sheets_{};
    WallTileTable wallTiles_{};
    const Surface* wallSheet_ = nullptr;
    WindowListener* listener_ = nullptr;
    HintTrail hint_;
};

std::string versionText();

// Where the title's version text goes on the surface.
inline constexpr int kVersionTextX = 40;
inline constexpr int kVersionTextY = 312;

}  // namespace zem
