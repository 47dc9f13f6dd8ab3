// The game's services over the real engine: the room file and room list,
// room set-up, the solution recorder and restart point, the rules' step and
// drawing through the world's host. What only the window can do (the blink,
// the title, the enlargement) and the top-score check come in as hooks, so
// this stays free of Qt.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "playfield/room_file.h"
#include "playfield/room_record.h"
#include "shell/game_services.h"
#include "rewind/rewind_history.h"
#include "world/world.h"

namespace zem {

// The screen side the loops need beyond the world's RoomHost.
class RuntimeScreen {
public:
    virtual ~RuntimeScreen() = default;
    virtual void buildTables(const KindTable& kinds) = 0;
    virtual void blinkPlayer(bool show, const Rect& playerBounds) = 0;
    virtual void drawTitlePicture() = 0;
    virtual void showTitlePicture() = 0;
    virtual int scaleShift() const = 0;
    virtual void showHint(const HintTrail& trail) = 0;
    virtual void clearHint() = 0;
};

class GameRuntime final : public GameServices {
public:
    GameRuntime(World& world, RuntimeScreen& screen);

    std::function<void(std::int32_t score, int completedRooms)> topScoreCheck;

    const RoomList& roomList() const { return list_; }
    RoomList& roomList() { return list_; }  // the editor renames the room it saves
    RoomFile& roomFile() { return file_; }
    // The record in memory and its room data (the editor works on these).
    RoomRecordBuffer& record() { return record_; }
    RoomData& roomData() { return data_; }

    // GameServices
    void buildTables() override;
    bool openRoomFile(const std::string& name) override;
    std::string roomFileProblem() const override { return problem_; }
    void closeRoomFile() override { file_.close(); }
    void fillRoomList() override { zem::fillRoomList(file_, list_); }
    int roomCount() const override { return list_.roomCount(); }
    std::string roomName(int room) const override;
    std::string unplayedPart() const override;
    std::string brokenRoom() const override;
    std::string openNotice() const override { return openNotice_; }
    std::string writeRefusal() const override;
    void readRoomRecord(int room) override;
    void setUpRoom() override;
    void chooseNextRoom() override;
    bool startReplay() override;
    void stopReplay() override;
    bool isReplaying() const override { return world_.recorder.replaying; }
    bool isRecording() const override { return world_.recorder.recording; }
    void startRecording() override;
    int recordedSteps() const override;
    std::string recordedStepsText() const override;
    std::string finishRecording(bool save) override;
    void takeRestartPoint() override;
    void takeResumeRestartPoint() override;
    bool restoreRestartPoint() override;
    void dropRestartPoint() override;
    void runStep(StepInput& input) override;
    void beginRewind(bool on, std::int64_t clockMs) override;
    void noteStep(const RewindEntry& input) override { history_->record(world_, input); }
    int rewind(int steps) override { return history_->rewind(world_, steps, &data_); }
    void rewindResumed() override;
    void drawRoom() override;
    void presentAll() override { world_.host->presentAll(); }
    void updateStatus() override;
    void blinkPlayer(bool show) override;
    void drawTitlePicture() override { screen_.drawTitlePicture(); }
    void showTitlePicture() override { screen_.showTitlePicture(); }
    int scaleShift() const override { return screen_.scaleShift(); }
    void showHint(const HintTrail& trail) override;
    void clearHint() override { screen_.clearHint(); }
    void playSound(int n) override {
        world_.host->playSound(n);
        world_.host->startRequestedSounds();
    }
    void enterTopScore(std::int32_t score, int completedRooms) override;

private:
    bool openRoomSource(const std::string& name);

    World& world_;
    RuntimeScreen& screen_;
    RoomFile file_;
    std::string problem_;
    RoomList list_;
    RoomRecordBuffer record_;
    RoomData data_;
    std::string openNotice_;
    // The last good build of a room source, played again when the source has
    // since been broken by an edit.
    std::string builtPath_;
    std::vector<RoomRecord> built_;
    std::unique_ptr<RewindHistory> history_;  // allocated whole at start-up
    bool restoredSinceAttempt_ = false;       // the next attempt goes on from the last one
};

}  // namespace zem
