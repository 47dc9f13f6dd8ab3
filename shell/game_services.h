// What the session and room loops take from the rest of the game: the room
// file and room set-up, the solution recorder and restart point, the one room
// step, drawing, sound and the top-score check. The loops are written against
// this seam only, so they run in tests without a window or real rooms.
#pragma once

#include <cstdint>
#include <string>

#include "rewind/rewind_entry.h"
#include "world/hint_trail.h"
#include "world/step_input.h"

namespace zem {

class GameServices {
public:
    virtual ~GameServices() = default;

    // Tables rebuilt at every session (kinds, sprite frames, wall tiles, cell codes).
    virtual void buildTables() = 0;

    // The room file: opened read/write by a plain name (read-only when it
    // cannot be written); the room list holds the names of its whole records.
    virtual bool openRoomFile(const std::string& name) = 0;
    // Why the last openRoomFile failed when the file exists ("" when it is
    // missing, or opened).
    virtual std::string roomFileProblem() const { return std::string(); }
    virtual void closeRoomFile() = 0;
    virtual void fillRoomList() = 0;
    virtual int roomCount() const = 0;
    virtual std::string roomName(int room) const = 0;  // room counted from 1
    // What of the open file is not played, as a sentence ("" when all is):
    // records past the 200 the game tracks, a partial last record.
    virtual std::string unplayedPart() const { return std::string(); }
    // The first room of the open file that would stop the game at its
    // set-up (a check value that does not match, too many objects), as a
    // sentence; "" when every room sets up.
    virtual std::string brokenRoom() const { return std::string(); }
    // What to tell after an openRoomFile that succeeded: why a room source
    // that no longer builds is played as it was last built; "" for nothing.
    virtual std::string openNotice() const { return std::string(); }
    // Why the open room file takes no writes (a room source, which is edited
    // as text), as a sentence; "" when it takes them.
    virtual std::string writeRefusal() const { return std::string(); }
    virtual void readRoomRecord(int room) = 0;
    virtual void setUpRoom() = 0;  // from the record in memory; sets bonus

    // Sets roomNumber to the room to play next, or to roomCount() + 1 when
    // every room is completed.
    virtual void chooseNextRoom() = 0;

    // The solution recorder and the restart point, without their boxes and
    // menus (the shell adds those). startReplay is false when the record in
    // memory holds no solution. finishRecording stores the recorded steps in
    // the record in memory and writes it to the room file when save is true
    // and a step was recorded; either way the recording ends. What could not
    // be stored comes back as a warning ("" when all went as asked).
    virtual bool startReplay() = 0;
    virtual void stopReplay() = 0;
    virtual bool isReplaying() const = 0;
    virtual bool isRecording() const = 0;
    virtual void startRecording() = 0;
    virtual int recordedSteps() const = 0;
    // The steps recorded so far in the notation of a room source's solution.
    virtual std::string recordedStepsText() const { return std::string(); }
    virtual std::string finishRecording(bool save) = 0;
    virtual void takeRestartPoint() = 0;
    // Play resumes after a pause: the restart point is taken there, and the
    // rewind history notes it, so a rewind to before it goes back to the
    // restart point before.
    virtual void takeResumeRestartPoint() = 0;
    virtual bool restoreRestartPoint() = 0;
    virtual void dropRestartPoint() = 0;

    // One room step: rules, drawing passes, endPush, the wait and the input
    // phase with the carrying out of the step command.
    virtual void runStep(StepInput& input) = 0;

    // The rewind history. beginRewind starts it when play begins (on false,
    // none is kept); after a restore from the restart point it goes on from
    // the attempt before, so a rewind reaches back through the restore.
    // noteStep adds the step just run with the input it took. rewind goes
    // back up to `steps` steps and redraws the room; it returns how many it
    // went. rewindResumed: play goes on from there (the restart point the
    // attempt had at that moment, the status line).
    virtual void beginRewind(bool on, std::int64_t clockMs) = 0;
    virtual void noteStep(const RewindEntry& input) = 0;
    virtual int rewind(int steps) = 0;
    virtual void rewindResumed() = 0;

    // Drawing: the whole room (first step of a room attempt), the whole
    // composition to the window, the blinking player, the title picture.
    virtual void drawRoom() = 0;
    virtual void presentAll() = 0;
    // The status line again, from the score and spades as they are now.
    virtual void updateStatus() = 0;
    virtual void blinkPlayer(bool show) = 0;
    virtual void drawTitlePicture() = 0;  // onto the composition surface
    virtual void showTitlePicture() = 0;  // straight into the window (About, paint)
    // The hint's marks over the window picture (never on the surfaces the
    // room is drawn on), with the status line as its price left it; and the
    // cells under them shown as the room has them again.
    virtual void showHint(const HintTrail& trail) = 0;
    virtual void clearHint() = 0;
    // Window pixels per room pixel as v + (v >> scaleShift).
    virtual int scaleShift() const = 0;

    virtual void playSound(int n) = 0;

    // The top-score check at the end of a game.
    virtual void enterTopScore(std::int32_t score, int completedRooms) = 0;
};

}  // namespace zem
