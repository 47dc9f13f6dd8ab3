// The room play loop and its input side; see room_loop.h.
#include "shell/room_loop.h"

#include "shell/room_commands.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "shell/commands.h"
#include "playfield/sound_numbers.h"

namespace zem {

namespace {

struct GameKeyRow {
    int virtualKey;
    char gameKey;
};

// Tested in this order; the last one held wins (Right beats H, Space beats all).
constexpr std::array<GameKeyRow, 21> kGameKeys{{
    {vk::letter('H'), 'H'},  {vk::letter('J'), 'J'},  {vk::letter('K'), 'K'},  {vk::letter('L'), 'L'},
    {vk::kLeft, 'H'},        {vk::kDown, 'J'},        {vk::kUp, 'K'},          {vk::kRight, 'L'},
    {vk::kNumpad0 + 4, 'H'}, {vk::kNumpad0 + 5, 'J'}, {vk::kNumpad0 + 2, 'J'}, {vk::kNumpad0 + 8, 'K'},
    {vk::kNumpad0 + 6, 'L'}, {vk::kNumpad0 + 0, ' '}, {vk::letter('Q'), 'Q'},  {vk::kF1 + 0, 'p'},
    {vk::kF1 + 1, 'q'},      {vk::kF1 + 2, 'r'},      {vk::kF1 + 3, 's'},      {vk::kF1 + 4, 't'},
    {vk::kSpace, ' '},
}};

constexpr int scaled(int v, int shift) { return v + (v >> shift); }

}  // namespace

std::int32_t gameKeyHeld(const Platform& platform, bool skipQuit) {
    std::int32_t key = 0;
    for (const GameKeyRow& row : kGameKeys) {
        if (skipQuit && row.gameKey == 'Q') continue;
        if (platform.keyDown(row.virtualKey)) key = row.gameKey;
    }
    return key;
}

void creditAttempt(GameState& game, bool recordedOrReplayed) { settleRoomAttempt(game, !recordedOrReplayed); }

RoomLoop::RoomLoop(World& world, Platform& platform, GameServices& services, Dispatcher& dispatcher)
    : world_(world), platform_(platform), services_(services), dispatcher_(dispatcher) {}

void RoomLoop::playRoom() {
    GameState& game = world_.game;
    services_.drawRoom();
    // A key still held from the room before (or from the solved pause, or
    // the room lost) must be pressed again to count here.
    platform_.releaseKeys();
    game.stopRoom = false;
    platform_.setBusyCursor(false);
    enablePhaseItems(RoomPhase::Waiting, true);
    // The demo's stored steps may run out before the pot comes to rest; the
    // solve that follows is still the demo's. After Show Solution's steps
    // the player's own keys take over, and that solve is the player's.
    const bool demo = game.demoMode;
    const bool replayed = services_.isReplaying();
    // A hint is the player's own help: not while stored steps play.
    hintsOn_ = hintSearch_ != nullptr && !replayed && !demo && !game.testPlay;
    game.hintRequested = false;
    platform_.enableMenuItem(MenuItem::Hint, hintsOn_);
    if (!replayed) waitForStart();
    if (game.stopRoom) {
        endHints();
        return;  // a command during the first wait: no credit, no penalty
    }

    enablePhaseItems(RoomPhase::Waiting, false);
    services_.takeRestartPoint();
    stepStartUs_ = platform_.nowUs();
    // The demo and Show Solution play what is stored; there is nothing of
    // the player's own to take back.
    rewindOn_ = !replayed && !game.demoMode && !game.testPlay;
    game.rewindRequests = 0;
    services_.beginRewind(rewindOn_, platform_.nowMs());
    enablePhaseItems(RoomPhase::Playing, rewindOn_);
    stepping_ = true;
    platform_.setStepLoopRunning(true);
    while (!game.solved && !game.roomAborted && !game.stopRoom) {
        services_.runStep(*this);
        if (hintShown_ || game.hintRequested) pauseForHint();
        if (!rewindOn_) continue;
        entry_.stepDelay = static_cast<std::int16_t>(game.stepDelay);
        services_.noteStep(entry_);
        const bool ended = game.solved || game.roomAborted || game.stopRoom;
        if (!ended && (game.rewindRequests > 0 || platform_.keyDown(vk::kBack))) rewindRoom();
    }
    stepping_ = false;
    rewindOn_ = false;
    game.rewindRequests = 0;
    enablePhaseItems(RoomPhase::Playing, false);
    platform_.setStepLoopRunning(false);
    endHints();

    if (game.testPlay) {
        if (game.solved) {
            services_.playSound(kSoundNewRoom);
            pauseDraining(1500);
        }
        return;
    }
    if (game.solved) {
        services_.playSound(kSoundNewRoom);
        pauseDraining(1500);
        const bool notCredited = dispatcher_.endOfRoomSolved() || demo;
        creditAttempt(game, notCredited);
    } else {
        creditAttempt(game, false);
    }
}

void RoomLoop::playTestRoom() {
    GameState& game = world_.game;
    game.testPlay = true;
    playRoom();
    game.testPlay = false;
}

void RoomLoop::waitForStart() {
    GameState& game = world_.game;
    game.outcome = kOutcomeNone;
    game.stopWaiting = false;
    services_.stopReplay();
    platform_.setStepLoopRunning(false);
    platform_.setBlinkTimer(true);
    for (;;) {
        if (game.hintRequested && !game.stopWaiting) giveHint();
        if (game.stopWaiting) break;
        platform_.waitMessage();
        platform_.processMessages();
    }
    // The player is back: the focus left and came back while waiting.
    platform_.takeFocusLoss();
    game.pauseRequested = false;
    platform_.setBlinkTimer(false);
    services_.presentAll();
    if (game.mouseControl) moveCursorToPlayer();
    if (stepping_) platform_.setStepLoopRunning(true);
}

void RoomLoop::waitForStep() {
    const std::int32_t delay = world_.game.stepDelay;
    if (delay > 0) platform_.waitUntilUs(stepStartUs_ + std::int64_t{delay} * 1000);
    stepStartUs_ = platform_.nowUs();
    if (stepObserver_) stepObserver_(stepObserverContext_, stepStartUs_);
}

void RoomLoop::pauseDraining(std::int64_t ms) {
    const std::int64_t start = platform_.nowUs();
    const std::int64_t deadline = start + ms * 1000;
    // Slices of a few milliseconds: nothing is dispatched, so this is the
    // same as watching the clock, without spinning a core for 1.5 seconds.
    while (platform_.nowUs() <= deadline) {
        platform_.discardMessages();
        const std::int64_t next = platform_.nowUs() + 5000;
        platform_.waitUntilUs(next < deadline ? next : deadline);
    }
    platform_.discardMessages();
}

void RoomLoop::readInput() {
    GameState& game = world_.game;
    game.previousKey = game.heldKey;
    game.heldKey = 0;
    readKeys();
    // What the rewind history logs of the input phase, so the step can be
    // played again exactly; the step reads the clock only through nowMs.
    inputClockMs_ = platform_.nowMs();
    entry_ = RewindEntry{};
    entry_.clockMs = inputClockMs_;
    entry_.heldKey = static_cast<std::uint8_t>(game.heldKey);
    if (game.stopRoom) entry_.flags = RewindEntry::kInputCut;
}

void RoomLoop::readKeys() {
    GameState& game = world_.game;
    const bool input = platform_.pumpOneMessage();
    const bool focusLost = platform_.takeFocusLoss();
    const bool covered = std::exchange(game.pauseRequested, false) || focusLost;
    if (game.stopRoom) return;
    if (input) {
        // Any key or click ends a demo or a replay before the key is looked at.
        if (game.demoMode) {
            game.stopRoom = true;
            return;
        }
        if (services_.isReplaying()) {
            game.stopRoom = true;
            services_.stopReplay();
            return;
        }
        // Escape ends the editor's Test play at once; taken as a pause, it
        // would only end it at the next key.
        if (game.testPlay && platform_.keyDown(vk::kEscape)) {
            game.stopRoom = true;
            return;
        }
    }
    // Quit is locked while a recording runs, and so is its key: a recorded
    // "Q" would also end every later replay of the solution. It still counts
    // as a game key, so it does not pause either.
    const bool recording = services_.isRecording();
    game.heldKey = gameKeyHeld(platform_, recording);
    const bool quitHeld = recording && platform_.keyDown(vk::letter('Q'));
    // Backspace rewinds (after this step) instead of pausing.
    const bool rewindHeld = rewindOn_ && platform_.keyDown(vk::kBack);
    // A key pressed with Ctrl or Alt is a menu's shortcut, never a step: it
    // pauses whatever game key is held, so the help or the box it opens has
    // no room running behind it.
    const bool shortcut = input && (platform_.keyDown(vk::kControl) || platform_.keyDown(vk::kAlt));
    const bool pauseKey = input && (game.heldKey == 0 || shortcut) && !quitHeld && !rewindHeld;
    // Nor does the room play on behind the player's back once the window
    // lost the focus or was minimised, or the game showed About, the help
    // or the top scores over it (the demo and a replay do).
    if (pauseKey || (covered && !game.demoMode && !services_.isReplaying())) {
        // A click or a key that is no game key pauses; the state at the
        // moment play resumes becomes the restart point.
        waitForStart();
        if (!game.stopRoom && !playerDying()) services_.takeResumeRestartPoint();
    }
    if (input) platform_.processMessages();
}

bool RoomLoop::playerDying() const {
    // A dying player's state cannot be played on from: the room would start
    // again dying. The restart point taken before stays.
    const ObjectTable& objects = world_.objects;
    return objects.objectCount > 0 && objects[objects.playerIndex()].state == 2;
}

void RoomLoop::enablePhaseItems(RoomPhase phase, bool on) {
    // A running recording keeps its locked items off in every phase.
    const bool recording = services_.isRecording();
    for (const MenuItemRow& row : kMenuItems) {
        if (row.phase != phase) continue;
        if (on && recording && (row.groups & kLockedWhileRecording)) continue;
        platform_.enableMenuItem(row.id, on);
    }
    dispatcher_.setRoomPhase(on ? phase : RoomPhase::Any);
}

std::int64_t RoomLoop::nowMs() const { return inputClockMs_; }

void RoomLoop::commandKey(std::int32_t key) {
    if (key == 'Q') {
        if (!services_.isRecording()) dispatcher_.dispatchCommand(0, kOutcomeQuit);
    } else if (key >= 'p' && key <= 't') {
        world_.game.stepDelay = speedDelay(key - 'p' + 1);
        platform_.checkSpeedItem(key - 'p' + 1);
    }
}

std::int32_t RoomLoop::mouseDirection() {
    const std::int32_t key = mouseDirectionNow();
    entry_.flags |= RewindEntry::kMouseAsked;
    entry_.mouseKey = static_cast<std::uint8_t>(key);
    return key;
}

std::int32_t RoomLoop::mouseDirectionNow() {
    GameState& game = world_.game;
    game.previousKey = game.heldKey;
    game.heldKey = 0;
    if (world_.objects.objectCount == 0) return 0;
    const ScreenPoint cursor = platform_.cursorPos();
    const ClientGeometry client = platform_.clientGeometry();
    const int x = cursor.x - client.originX;
    const int y = cursor.y - client.originY;

    const int shift = services_.scaleShift();
    const int zoom = client.zoom;
    const Rect& b = world_.objects[world_.objects.playerIndex()].bounds;
    const Rect r{zoom * scaled(b.left, shift), zoom * scaled(b.top, shift), zoom * scaled(b.right, shift),
                 zoom * scaled(b.bottom, shift)};
    if (r.contains(x, y)) return 0;

    const int dx = x - (r.left + r.right) / 2;
    const int dy = y - (r.top + r.bottom) / 2;
    std::int32_t key = 0;
    if (std::abs(dx) < dy) {
        key = 'J';
    } else if (std::abs(dx) < -dy) {
        key = 'K';
    } else if (std::abs(dy) < dx) {
        key = 'L';
    } else if (std::abs(dy) < -dx) {
        key = 'H';
    }
    game.heldKey = key;
    return key;
}

void RoomLoop::moveCursorToPlayer() {
    if (world_.objects.objectCount == 0) return;
    const int shift = services_.scaleShift();
    const Rect& b = world_.objects[world_.objects.playerIndex()].bounds;
    const ClientGeometry client = platform_.clientGeometry();
    platform_.setCursorPos(
        {client.originX + client.zoom * scaled(b.left, shift), client.originY + client.zoom * scaled(b.top, shift)});
}

}  // namespace zem
