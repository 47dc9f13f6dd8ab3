// The whole game on Qt, built in the order start-up asks: sounds, the main
// window with its platform, the pictures and display, the top scores, and the
// loops over one world. run() is the idle start: the two seconds of title,
// then sessions until Quit.
#pragma once

#include <QWidget>
#include <memory>

#include "assets/asset_source.h"
#include "display/display.h"
#include "display/display_host.h"
#include "display/picture_store.h"
#include "display/qt/surface_image.h"
#include "editor/qt/ted_panel.h"
#include "shell/game_runtime.h"
#include "shell/hint_search.h"
#include "shell/menu_step_mark.h"
#include "shell/qt/help_viewer.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_platform.h"
#include "shell/qt/quit_signals.h"
#include "shell/qt/score_actions.h"
#include "shell/qt/timing_log.h"
#include "shell/qt/view_accessibility.h"
#include "shell/qt/window_zoom.h"
#include "shell/shell.h"
#include "sound/sound_host.h"
#include "sound/sounds.h"

namespace zem {

class QtWavePlayer;

class GameProgram final : public RuntimeScreen, public WindowListener {
public:
    // Pictures and sounds come from assets; the room file is looked up in
    // the current directory when the first session starts.
    explicit GameProgram(const AssetSource& assets);
    ~GameProgram() override;

    void show();
    // The idle start; returns when the program should end.
    void run();
    // The room file played in place of ROOMS.DAT ("" for it) and the room
    // each session's first game starts at (0: the demo, then room 1).
    void setRoomFile(const std::string& name, int firstRoom) { shell_.session.setRoomFile(name, firstRoom); }

    TZembrilote& window() { return window_; }
    QtPlatform& platform() { return platform_; }
    World& world() { return *world_; }
    Shell& shell() { return shell_; }
    GameRuntime& runtime() { return runtime_; }
    Display& display() { return display_; }
    ScoreActions& scores() { return scores_; }
    HelpViewer& help() { return *help_; }
    TedPanel& editor() { return *edPanel_; }

    // WindowListener: the display's window image changed or got a new size.
    void windowChanged(const Rect& rect) override { view_->windowChanged(rect); }
    void windowResized(int width, int height) override;

    // RuntimeScreen
    void buildTables(const KindTable& kinds) override { display_.buildTables(kinds); }
    void blinkPlayer(bool show, const Rect& playerBounds) override { display_.blinkPlayer(show, playerBounds); }
    void drawTitlePicture() override { display_.drawTitlePicture(); }
    void showTitlePicture() override {
        display_.showTitlePicture("STARTUP");
        viewAccessibility_.showAbout(*view_);
    }
    int scaleShift() const override { return display_.scaleShift(); }
    void showHint(const HintTrail& trail) override { display_.showHint(trail); }
    void clearHint() override { display_.clearHint(); }

private:
    // What the room is doing, for the picture's accessible description.
    ViewPhase viewPhase() const;
    void connectMenu();
    // The end of the run: the top-score file, the timing log, the sounds.
    // interactive offers Retry/Discard on a failed write; a signal does not.
    // False when the quiet write failed.
    bool finish(bool interactive);
    void endFromSignal();
    void editRoom();
    void testPlayRoom();

    std::unique_ptr<World> world_;
    PictureStore pictures_;
    Display display_{pictures_};
    std::unique_ptr<QtWavePlayer> player_;
    Sounds sounds_;
    SoundHost soundHost_{sounds_};
    DisplayHost host_{display_, &soundHost_};
    TZembrilote window_;
    QtPlatform platform_{window_};
    MenuStepSoundMark stepSoundMark_{platform_};
    SurfaceView* view_ = nullptr;  // owned by the window
    GameRuntime runtime_;
    Shell shell_;
    BackgroundHintSearch hintSearch_{runtime_.roomData()};
    ScoreActions scores_;
    HelpViewer* help_ = nullptr;  // owned by the window
    std::unique_ptr<TimingLog> timing_;
    TedPanel* edPanel_ = nullptr;  // owned by the window
    ViewAccessibility viewAccessibility_;
    std::unique_ptr<WindowZoom> zoom_;
    bool finished_ = false;
    QuitSignals quitSignals_{[this](int) { endFromSignal(); }};
};

// The "noodstop" box for fatal errors, with the sound samples freed before
// the program ends; the same box for a failed release of a sample.
void installFatalErrorBox(SoundTable* loadedSounds);

}  // namespace zem
