// GameServices for loop tests: room files as lists of named rooms with a
// bonus and maybe a stored solution, a recorder and restart point that only
// count, and a stand-in step (a test hook for the rules, then the wait and
// the input phase, with held keys acted on as commands). Every call the
// loops make is logged in order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/game_services.h"
#include "rewind/rewind_history.h"
#include "world/world.h"

namespace zem::testing {

struct FakeRoom {
    std::string name;
    int bonus = 0;
    std::vector<std::int32_t> solution;  // stored steps; empty: none
};

class FakeServices final : public GameServices {
public:
    explicit FakeServices(World& world) : world_(world) {}

    // A file of n rooms named "Room 1".. with bonus 10 * n; the 17th, when
    // there is one, holds a long demo solution.
    static std::vector<FakeRoom> rooms(int n);

    std::map<std::string, std::vector<FakeRoom>> files{{"ROOMS.DAT", rooms(20)}};
    // Runs at the start of every step with the step count of the attempt
    // (from 1); the rules' stand-in (set solved or roomAborted).
    std::function<void(World&, int step)> rules;

    // With realRules, a step is the game's own step function on the world
    // as the test set it up (rules, drawing passes, wait, input phase).
    bool realRules = false;

    std::vector<std::string> log;
    std::vector<std::int32_t> commands;  // the command of every step, replayed or held
    int attemptSteps = 0;
    int restartPointsTaken = 0;
    int presents = 0;  // presentAll calls
    bool restartPoint = false;
    std::vector<RewindEntry> rewindLog;  // every step noted, as the loop gave it
    int rewindPosition = 0;               // without realRules: steps noted since the start, less those taken back
    std::unique_ptr<RewindHistory> history;  // made by the first beginRewind with realRules
    std::vector<int> resumedAt;              // with realRules: the position of every resume
    std::function<void()> onResume;          // runs as play goes on after a rewind

    // GameServices
    void buildTables() override { log.push_back("tables"); }
    bool openRoomFile(const std::string& name) override;
    std::string roomFileProblem() const override { return problems.count(openTried_) ? problems.at(openTried_) : ""; }
    // Files that exist but do not open, with the reason.
    std::map<std::string, std::string> problems;
    void closeRoomFile() override { log.push_back("close"); }
    void fillRoomList() override { list_ = open_; }
    int roomCount() const override { return static_cast<int>(list_.size()); }
    std::string roomName(int room) const override { return list_.at(static_cast<std::size_t>(room - 1)).name; }
    std::string unplayedPart() const override { return unplayed; }
    std::string unplayed;
    std::string brokenRoom() const override { return broken.count(openName_) ? broken.at(openName_) : ""; }
    std::map<std::string, std::string> broken;  // files with a room that would not set up, with why
    std::string openNotice() const override { return notice; }
    std::string notice;
    std::string writeRefusal() const override { return refusal; }
    std::string refusal;  // set: the open file takes no writes, as a room source
    void readRoomRecord(int room) override;
    void setUpRoom() override;
    void chooseNextRoom() override;
    bool startReplay() override;
    void stopReplay() override { replaying_ = false; }
    bool isReplaying() const override { return replaying_; }
    bool isRecording() const override { return recording_; }
    void startRecording() override;
    int recordedSteps() const override { return static_cast<int>(recorded_.size()); }
    // The recorded commands as letters, N for none.
    std::string recordedStepsText() const override;
    std::string finishRecording(bool save) override;
    std::string recordingWarning;  // what finishRecording says when it stores
    void takeRestartPoint() override;
    void takeResumeRestartPoint() override;
    bool restoreRestartPoint() override;
    void dropRestartPoint() override { restartPoint = false; }
    void runStep(StepInput& input) override;
    // With realRules, the game's own rewind history (small rings) on the
    // world; otherwise only positions are counted and the calls logged.
    void beginRewind(bool on, std::int64_t clockMs) override;
    void noteStep(const RewindEntry& input) override;
    int rewind(int steps) override;
    void rewindResumed() override;
    void drawRoom() override;
    void presentAll() override { ++presents; }
    void updateStatus() override {
        log.push_back("status " + std::to_string(world_.game.score + world_.game.roomScore));
    }
    void blinkPlayer(bool show) override { log.push_back(show ? "blink show" : "blink hide"); }
    void drawTitlePicture() override { log.push_back("title"); }
    void showTitlePicture() override { log.push_back("show title"); }
    int scaleShift() const override { return shift; }
    void showHint(const HintTrail& trail) override;
    void clearHint() override;
    HintTrail hintShown;  // the trail on the window now (empty when none)
    void playSound(int n) override { log.push_back("sound " + std::to_string(n)); }
    void enterTopScore(std::int32_t score, int completed) override;
    // GameState::topScoreCheckDue as each step of play and each top-score
    // check saw it.
    std::vector<bool> dueInPlay;
    std::vector<bool> dueAtTopScore;

    int shift = 31;  // 1:1
    FakeRoom recordInMemory;
    int recordIndex = 0;  // room whose record is in memory

private:
    World& world_;
    std::vector<FakeRoom> open_;
    std::vector<FakeRoom> list_;
    std::string openName_;
    std::string openTried_;
    std::vector<std::int32_t> replay_;
    std::size_t replayAt_ = 0;
    std::vector<std::int32_t> recorded_;
    bool replaying_ = false;
    bool recording_ = false;
    bool restored_ = false;  // a restore since the last beginRewind
};

}  // namespace zem::testing
