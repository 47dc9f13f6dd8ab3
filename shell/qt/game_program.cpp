// Start-up, the menu's wiring and the orderly end; see game_program.h.
#include "shell/qt/game_program.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include "display/qt/surface_image.h"
#include "i18n/qt/engine_texts.h"
#include "i18n/qt/translations.h"
#include "world/room_setup.h"
#include "shell/menu_items.h"
#include "shell/qt/menu_item_accessible.h"
#include "sound/qt/qt_wave_player.h"
#include "sound/sound_table.h"
#include "base/fatal_error.h"

namespace zem {

namespace {

std::unique_ptr<World> allocateWorld() {
    // The object table, its restart copy and the solution buffers live here.
    std::unique_ptr<World> world(new (std::nothrow) World);
    if (!world) fatalError("Allocatie Solution arrays fails");
    return world;
}

SoundTable* soundsToFree = nullptr;
// The top scores to write before the "noodstop" box, once the table is whole.
ScoreActions* scoresToSave = nullptr;

void showNoodstop(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, engineText(std::string("noodstop")), engineText(text), QMessageBox::Ok);
    box.exec();
}

void fatalBox(const std::string& text) {
    if (scoresToSave) {
        ScoreActions* scores = scoresToSave;
        scoresToSave = nullptr;  // a failing write must not come back here
        scores->saveFileQuietly();
    }
    showNoodstop(text);
    if (soundsToFree) {
        SoundTable* table = soundsToFree;
        soundsToFree = nullptr;  // a failed release must not come back here
        freeSounds(*table);
    }
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace

void installFatalErrorBox(SoundTable* loadedSounds) {
    soundsToFree = loadedSounds;
    setFatalErrorHandler(fatalBox);
    setResourceErrorBox(showNoodstop);
}

GameProgram::GameProgram(const AssetSource& assets)
    : world_(allocateWorld()),
      runtime_(*world_, *this),
      shell_(*world_, platform_, runtime_),
      scores_(&window_, world_->game,
              ScoreActions::Hooks{[this](int kind, int code) { shell_.dispatcher.dispatchCommand(kind, code); },
                                  [this] { runtime_.dropRestartPoint(); },
                                  [this] { return runtime_.roomList().names; }}) {
    installFatalErrorBox(&sounds_.table);
    loadSounds(sounds_.table, assets);
    quietenAudioWarnings();
    player_ = std::make_unique<QtWavePlayer>();
    sounds_.player = player_.get();
    sounds_.stepSoundMark = &stepSoundMark_;
    world_->host = &host_;
    world_->game.lastActionTime = platform_.nowMs();

    pictures_.loadAll(assets);
    installViewAccessibility();
    installMenuItemAccessibility();
    view_ = new SurfaceView(display_);
    window_.setPicture(view_);
    platform_.setView(view_);
    // The room's name, the score and the spades as the picture shows them.
    platform_.setPresentListener([this] {
        const GameState& game = world_->game;
        // The name by reference: the list's own string, copied only when it changed.
        static const std::string none;
        const RoomList& list = runtime_.roomList();
        const bool known = game.roomNumber >= 1 && game.roomNumber <= list.roomCount();
        const std::string& name = known ? list.names[static_cast<std::size_t>(game.roomNumber - 1)] : none;
        viewAccessibility_.update(*view_, name, game.score + game.roomScore, game.carriedCount, viewPhase());
    });
    display_.setWindowListener(this);
    help_ = new HelpViewer(&window_);
    timing_ = std::make_unique<TimingLog>(view_, shell_.roomLoop, *world_);
    edPanel_ = new TedPanel(pictures_, &window_);

    // The create handler: top scores, display, the Normal speed mark.
    scores_.loadFile();
    // One game per folder: a second one plays on and writes nothing.
    scores_.lockFolder();
    runtime_.roomFile().holdWrites(scores_.writeHold());
    scoresToSave = &scores_;
    zoom_ = std::make_unique<WindowZoom>(window_, display_, *view_);
    zoom_->setUp();
    display_.presentAll();
    platform_.checkSpeedItem(3);
    connectMenu();
}

GameProgram::~GameProgram() { finish(true); }

ViewPhase GameProgram::viewPhase() const {
    const GameState& game = world_->game;
    if (game.solved) return ViewPhase::Solved;
    const ObjectTable& objects = world_->objects;
    if (objects.objectCount > 0 && objects[objects.playerIndex()].state == 2) return ViewPhase::Caught;
    // The room is up but its steps wait for a key: the first one, or a pause.
    const bool roomUp = game.roomNumber >= 1 && game.roomNumber <= runtime_.roomList().roomCount();
    if (roomUp && !game.demoMode && !platform_.stepLoopRunning()) return ViewPhase::Waiting;
    return ViewPhase::Playing;
}

bool GameProgram::finish(bool interactive) {
    // The destroy handler: the top-score file is written, the samples freed.
    if (finished_) return true;
    finished_ = true;
    scoresToSave = nullptr;
    bool written = true;
    if (interactive) {
        scores_.saveFileAtExit();
    } else {
        written = scores_.saveFileQuietly();
    }
    timing_.reset();
    display_.setWindowListener(nullptr);
    sounds_.player = nullptr;
    player_.reset();
    soundsToFree = nullptr;
    freeSounds(sounds_.table);
    display_.freeDisplay();
    return written;
}

void GameProgram::endFromSignal() {
    // An orderly Quit without a box: whatever dialog or loop is open, the
    // game in play goes into the table as Quit would put it there (its name
    // dialog left out), the table is written, the samples freed. The exit
    // code says whether the write went through.
    const GameState& game = world_->game;
    std::optional<ScoreActions::FinishedGame> inPlay;
    if (game.topScoreCheckDue) inPlay = ScoreActions::FinishedGame{game.score, countCompleted(game.completedRooms)};
    scores_.enterWithoutDialogs(inPlay);
    const bool written = finish(false);
    std::fflush(nullptr);
    std::_Exit(written ? 0 : 1);
}

void GameProgram::show() {
    window_.show();
    window_.activateWindow();
    window_.pictureView()->setFocus();
}

void GameProgram::run() {
    display_.presentAll();  // the title picture, for the two seconds
    shell_.session.idleStart();
}

void GameProgram::windowResized(int width, int height) {
    if (zoom_) {
        zoom_->imageResized(width, height);
    } else {
        view_->windowResized(width, height);
        window_.fitToPicture();
    }
}

void GameProgram::editRoom() {
    // Game > Edit Room: the panel on the room in memory; then the attempt
    // ends and the room is set up afresh from the edited (or restored) data.
    GameState& game = world_->game;
    const EditorRoom room{&runtime_.roomFile(), &runtime_.record(), &runtime_.roomData(),
                          &runtime_.roomList(), game.roomInMemory, game.bonus};
    bool resume = false;
    while (edPanel_->editRoom(room, resume) == TedPanel::kTestPlay) {
        testPlayRoom();
        resume = true;
    }
    shell_.commands.roomEdited();
}

void GameProgram::testPlayRoom() {
    // The room as it stands in the editor, played in the window from a fresh
    // set-up, then forgotten: the world (score, restart point, recorder)
    // comes back as it was, and nothing is written.
    const auto saved = std::make_unique<World>(*world_);
    GameState& game = world_->game;
    runtime_.stopReplay();
    runtime_.dropRestartPoint();
    world_->objects.objectCount = 0;
    game.solved = game.roomAborted = game.stopRoom = false;
    game.roomScore = 0;
    game.carriedCount = 0;
    // The edits are not checked in yet (Save stores the check value); the
    // copy played carries its own.
    RoomData played = runtime_.roomData();
    storeRoomCheck(played);
    zem::setUpRoom(*world_, played);
    platform_.enableTopMenus(false);  // no command may reach past the test
    display_.clearHint();             // the marks were for the room in play
    RoomLoop loop(*world_, platform_, runtime_, shell_.dispatcher);
    loop.playTestRoom();
    *world_ = *saved;
    platform_.enableTopMenus(true);
    runtime_.drawRoom();
    display_.presentAll();
}

void GameProgram::connectMenu() {
    ShellCommands& commands = shell_.commands;
    TZembrilote& w = window_;
    using enum MenuItem;
    w.setHandler(NewGame, [&commands] { commands.newGame(); });
    w.setHandler(OpenRoomFile, [&commands] { commands.openRoomFile(); });
    w.setHandler(BeginAt, [this] { scores_.beginAt(); });
    w.setHandler(NextRoom, [&commands] { commands.nextRoom(); });
    w.setHandler(LoadGame, [this] { scores_.loadGame(); });
    w.setHandler(SaveGame, [this] { scores_.saveGame(); });
    w.setHandler(Abort, [&commands] { commands.abort(); });
    w.setHandler(EditRoom, [this] { editRoom(); });
    w.setHandler(Quit, [&commands] { commands.quit(); });
    w.setCloseHandler([&commands] { commands.quit(); });

    for (const MenuItemRow& row : kMenuItems) {
        if (row.speed == 0) continue;
        w.setHandler(row.id, [&commands, n = row.speed] { commands.setSpeed(n); });
    }

    // What these show stands over the room, which pauses for it.
    w.setHandler(About, [this, &commands] {
        commands.pauseRoom();
        shell_.session.aboutBox();
    });
    w.setHandler(Help, [this, &commands] {
        commands.pauseRoom();
        help_->showTopic(localizedHelpFile(kHelpFile), "id1");
    });
    w.setHandler(ShowTopScores, [this, &commands] {
        commands.pauseRoom();
        scores_.showTopScores();
    });
    w.setHandler(ClearTopScores, [this, &commands] {
        commands.pauseRoom();
        scores_.clearTopScores();
    });
    w.setHandler(ShowSolution, [&commands] { commands.showSolution(); });
    w.setHandler(RecordSolution, [&commands] { commands.recordSolution(); });

    w.setHandler(Sound, [this] { setSoundOn(sounds_, platform_.toggleMenuCheck(Sound)); });
    w.setHandler(StepSound, [this] { platform_.toggleMenuCheck(StepSound); });
    w.setHandler(MouseControl, [this, &commands] { commands.setMouseControl(platform_.toggleMenuCheck(MouseControl)); });
    w.setHandler(SmallScreen, [this] { zoom_->applyScreenSize(platform_.toggleMenuCheck(SmallScreen)); });
    for (int n = kFirstZoom; n <= kLastZoom; ++n) w.setHandler(zoomItem(n), [this, n] { zoom_->zoomTo(n); });
    w.setHandler(FullScreen, [this] { zoom_->toggleFullScreen(); });
    w.setHandler(Rewind, [&commands] { commands.rewind(); });
    platform_.enableMenuItem(Rewind, false);  // the room loop turns it on while a room is played
    w.setHandler(Hint, [&commands] { commands.hint(); });
    platform_.enableMenuItem(Hint, false);  // the room loop turns it on for the player's own play
    shell_.roomLoop.setHintSearch(&hintSearch_);

    runtime_.topScoreCheck = [this](std::int32_t score, int completed) { scores_.enterTopScore(score, completed); };
}

}  // namespace zem
