// The main window's actions without the window; see commands.h.
#include "shell/commands.h"

namespace zem {

ShellCommands::ShellCommands(World& world, Platform& platform, GameServices& services, Dispatcher& dispatcher)
    : world_(world), platform_(platform), services_(services), dispatcher_(dispatcher) {}

void ShellCommands::keyDown(int virtualKey, bool shiftCtrlOrAlt) {
    // Backspace is the rewind key: it does not start a room (there is
    // nothing to take back yet), and in a pause the Rewind item takes it.
    if (virtualKey == vk::kBack) return;
    // Escape ends the editor's Test play, waiting or playing, and goes back
    // to the editor.
    if (virtualKey == vk::kEscape && world_.game.testPlay) {
        world_.game.stopWaiting = world_.game.stopRoom = true;
        return;
    }
    if (!shiftCtrlOrAlt) world_.game.stopWaiting = true;
}

void ShellCommands::rewind() {
    world_.game.rewindRequests += 1;
    world_.game.stopWaiting = true;
}

void ShellCommands::mouseDown() { world_.game.stopWaiting = true; }

void ShellCommands::blinkTick() {
    services_.blinkPlayer(blinkTag_ == 0);
    blinkTag_ = 1 - blinkTag_;
}

void ShellCommands::roomEdited() {
    GameState& game = world_.game;
    game.stopWaiting = true;
    game.stopRoom = true;
    game.roomAborted = true;
    services_.dropRestartPoint();
}

void ShellCommands::quit() {
    dispatcher_.dispatchCommand(0, kOutcomeQuit);
    services_.drawTitlePicture();
    services_.presentAll();
    world_.game.quitRequested = true;
}

void ShellCommands::setSpeed(int item) {
    world_.game.stepDelay = speedDelay(item);
    platform_.checkSpeedItem(item);
}

}  // namespace zem
