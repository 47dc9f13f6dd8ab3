// The session loop, the demo, the idle start and the About box; see session.h.
#include "shell/session.h"

#include "scores/top_score_table.h"
#include "base/fatal_error.h"

namespace zem {

namespace {

bool endsGame(std::int32_t outcome) {
    return outcome == kOutcomeQuit || outcome == kOutcomeSaveGame || outcome == kOutcomeNewGame ||
           outcome == kOutcomeOpenRoomFile;
}

}  // namespace

std::string roomCaption(const std::string& name, int bonus) {
    return name + " (bonus " + std::to_string(bonus) + ")";
}

Session::Session(World& world, Platform& platform, GameServices& services, Dispatcher& dispatcher, RoomLoop& roomLoop)
    : world_(world), platform_(platform), services_(services), dispatcher_(dispatcher), roomLoop_(roomLoop) {}

void Session::idleStart() {
    platform_.startStartupTimer();
    platform_.enableTopMenus(false);
    do {
        platform_.waitMessage();
        platform_.processMessages();
    } while (!platform_.startupDone());
    world_.game.quitRequested = false;  // a close during the title pause has no effect
    do {
        runSession();
    } while (!world_.game.quitRequested);
}

void Session::aboutBox() {
    // Only a key or click made once the title shows ends it, not one still
    // waiting from before (the Ctrl of Ctrl+I).
    platform_.discardMessages();
    platform_.setBlinkTimer(false);
    services_.showTitlePicture();
    do {
        platform_.waitMessage();
    } while (!platform_.pumpOneMessage());
    platform_.setBlinkTimer(true);
    services_.presentAll();
}

bool Session::locateFile(const std::string& name) {
    if (platform_.fileExists(name)) return true;
    // The name picked is not used: confirming makes the picked file's folder
    // the current directory, where the file is then looked up by its name.
    std::string chosen;
    platform_.openFileDialog("Where is file: " + name, name, "Room Files|*.dat", true, chosen);
    return platform_.fileExists(name);
}

void Session::setRoomFile(const std::string& name, int firstRoom) {
    roomFile_ = name;
    firstRoom_ = firstRoom;
}

void Session::openRooms(const std::string& name, const std::string& notFoundText) {
    const std::string why = openRoomsOrSayWhy(name, notFoundText, false);
    if (!why.empty()) fatalError(why);
    openName_ = name;
}

std::string Session::openRoomsOrSayWhy(const std::string& name, const std::string& notFoundText, bool refuseBroken) {
    if (!services_.openRoomFile(name)) {
        // "not found" only for a file that is not there; otherwise the reason.
        const std::string problem = services_.roomFileProblem();
        return problem.empty() ? notFoundText : "File " + name + " cannot be opened: " + problem;
    }
    // A room source that no longer builds is played as last built; say why.
    const std::string notice = services_.openNotice();
    if (!notice.empty()) platform_.messageBox(name, notice, MessageIcon::Warning);
    services_.fillRoomList();
    // With no whole record there is nothing to choose and every game would
    // end at once, forever.
    if (services_.roomCount() <= 0) return "File " + name + " holds no rooms";
    if (refuseBroken) {
        const std::string broken = services_.brokenRoom();
        if (!broken.empty()) return broken;
    }
    // Said once per file and program run, not at every new session.
    const std::string unplayed = services_.unplayedPart();
    if (!unplayed.empty() && warnedFiles_.insert(name).second) {
        platform_.messageBox(name, unplayed, MessageIcon::Warning);
    }
    return std::string();
}

void Session::resetAttempt() {
    GameState& game = world_.game;
    world_.objects.objectCount = 0;
    game.stepCommand = 0;
    game.solved = false;
    game.roomAborted = false;
    game.carriedCount = 0;
    game.roomScore = 0;
}

void Session::runSession() {
    GameState& game = world_.game;
    services_.buildTables();
    if (roomFile_.empty()) {
        locateFile(kDefaultRoomFile);
        openRooms(kDefaultRoomFile, std::string("File ") + kDefaultRoomFile + " not found");
    } else {
        openRooms(roomFile_, "File: " + roomFile_ + " not found");
    }
    int firstRoom = firstRoom_;  // for the first game of the session only

    do {
        platform_.setBusyCursor(true);
        platform_.enableTopMenus(false);
        game.score = 0;
        game.completedRooms.fill(0);
        // The outcome that ended the last game must not be taken for a
        // command given during this game's demo.
        game.outcome = kOutcomeNone;
        if (firstRoom == 0) playDemo();
        // The window closed during the demo: the game ends as a Quit in play
        // ends it (Quit has set quitRequested already).
        if (game.outcome != kOutcomeQuit) {
            game.roomNumber = firstRoom > 0 ? firstRoom : 1;
            firstRoom = 0;
            platform_.enableTopMenus(true);
            platform_.enableGameItems(true);
            game.topScoreCheckDue = true;
            playRooms();
        }
        game.topScoreCheckDue = false;

        if (game.outcome != kOutcomeSaveGame) {
            platform_.setBusyCursor(false);
            // The last attempt's points are settled, credited or lost with
            // its penalty: the window behind the check shows the score it
            // enters.
            game.roomScore = 0;
            services_.updateStatus();
            services_.presentAll();
            // Any set flag counts: a slot loaded from a file may hold other values than 1.
            services_.enterTopScore(game.score, countCompleted(game.completedRooms));
        }
        if (game.outcome == kOutcomeOpenRoomFile) {
            std::string chosen;
            if (platform_.openFileDialog("Open", "", kOpenRoomFileFilter, false, chosen)) {
                services_.closeRoomFile();
                // A file the game cannot play is refused, and the game goes
                // on with the one it had (which opened before, so it will
                // again unless it went meanwhile).
                const std::string why = openRoomsOrSayWhy(chosen, "File: " + chosen + " not found", true);
                if (why.empty()) {
                    openName_ = chosen;
                } else {
                    services_.closeRoomFile();
                    platform_.messageBox("Open", why + "\nThe game goes on with the room file " + openName_ + ".",
                                         MessageIcon::Warning);
                    openRooms(openName_, "File: " + openName_ + " not found");
                }
            }
        }
    } while (game.outcome != kOutcomeQuit && game.outcome != kOutcomeSaveGame);
    services_.closeRoomFile();
}

void Session::playRooms() {
    GameState& game = world_.game;
    int previous = 0;  // the room played last in this game, 0 for none
    do {
        services_.chooseNextRoom();
        if (game.roomNumber == services_.roomCount() + 1) {
            game.outcome = kOutcomeNewGame;
            return;
        }
        resetAttempt();
        if (game.roomNumber != previous) {
            services_.dropRestartPoint();
            services_.readRoomRecord(game.roomNumber);
            game.roomInMemory = game.roomNumber;
        }
        if (!services_.isRecording()) platform_.enableGameItems(true);
        if (!services_.restoreRestartPoint()) services_.setUpRoom();
        platform_.setCaption(roomCaption(services_.roomName(game.roomNumber), game.bonus));
        previous = game.roomNumber;
        game.attemptRoom = game.roomNumber;
        roomLoop_.playRoom();
        platform_.setBusyCursor(true);
    } while (!endsGame(game.outcome));
}

void Session::playDemo() {
    GameState& game = world_.game;
    // A room file too short to hold the demo room simply has no demo.
    if (services_.roomCount() < kDemoRoom) return;
    game.roomNumber = kDemoRoom;
    services_.readRoomRecord(kDemoRoom);
    game.roomInMemory = kDemoRoom;
    game.demoMode = dispatcher_.startReplayOrWarn();
    if (!game.demoMode) return;
    resetAttempt();
    services_.setUpRoom();
    platform_.setCaption(kDemoCaption);
    game.attemptRoom = kDemoRoom;
    roomLoop_.playRoom();
    game.demoMode = false;
    services_.stopReplay();
}

}  // namespace zem
