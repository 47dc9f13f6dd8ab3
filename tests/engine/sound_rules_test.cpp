// The four playing rules: which request cuts off the sample that sounds,
// which gives way to it, and what lastSound becomes, against a player whose
// "is playing" the script controls; and that of the requests of one room
// step only the sample they settle on reaches the player.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/menu_step_mark.h"
#include "sound/sound_host.h"
#include "sound/sounds.h"
#include "playfield/kinds.h"
#include "rules/object_states.h"
#include "tests/support/room_fixture.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/scripted_wave_player.h"
#include "tests/support/sound_fixture.h"

namespace zem {
namespace {

// Drives the sound rules from short text scripts and hands back, as text, what the player did.
// script() cuts its text at commas and gives each piece to run(), which cuts it again at "&",
// passes each request to apply(), and then ends the step so that the settled sample starts. The
// state in sounds carries over from one step to the next, so a row's later steps depend on its
// earlier ones. The rig points into itself (sounds holds the addresses of player and mark), so a
// copy would still use the first rig's members.
struct SoundRig {
    SoundRig() : player(sounds.table) {
        loadSounds(sounds.table, allSounds());
        sounds.player = &player;
        sounds.stepSoundMark = &mark;
    }

    // Runs one script word ("sound 2", "soft 13", "step 7", "quiet 4",
    // "end", "off", "on", "stepoff", "stepon") as a step of its own and
    // returns what the player did for it, "-" when nothing. Words joined by
    // "&" are requests of one step.
    std::string run(const std::string& item) {
        // Cleared first, so the result holds this step alone: for "sound 9, sound 10" the second
        // field is "cut:NEWROOM play:BALLON", without the first play.
        player.log.clear();
        std::istringstream requests(item);
        std::string request;
        // The requests of one step are all made before the sounds are started below. Starting them
        // inside the loop would turn "sound 2 & sound 17" into two steps, and ZWART would reach
        // the player before KABOEM cut it.
        while (std::getline(requests, request, '&')) {
            std::istringstream words(request);
            std::string op;
            int n = 0;
            // Extraction skips the blanks left around "&" and ",". A word without a number, such
            // as "end", leaves n at 0, which apply() does not use for it.
            words >> op >> n;
            apply(op, n);
        }
        startRequestedSounds(sounds);  // the step's end
        std::string out;
        for (const std::string& e : player.log) out += (out.empty() ? "" : " ") + e;
        return out.empty() ? "-" : out;
    }
    std::string run(const std::string& op, int n) { return run(op + " " + std::to_string(n)); }

    // The sound requests wait for the step's end, but "end", "off" and the mark words act at once,
    // in their place among the requests. That is what lets "sound 4 & off & sound 2" switch the
    // sound off between two requests. An unknown word fails the test, so a typing slip in a script
    // cannot pass for silence.
    void apply(const std::string& op, int n) {
        if (op == "sound") playSound(sounds, n);
        else if (op == "quiet") playSoundIfQuiet(sounds, n);
        else if (op == "soft") playSoundSoft(sounds, n);
        else if (op == "step") playStepSound(sounds, n);
        else if (op == "end") player.finish();
        else if (op == "off") setSoundOn(sounds, false);
        else if (op == "on") setSoundOn(sounds, true);
        else if (op == "stepoff") mark.checked = false;
        else if (op == "stepon") mark.checked = true;
        else ADD_FAILURE() << "unknown op " << op;
    }

    // Runs "op n, op n, ..." and joins the results with " | ".
    std::string script(const std::string& text) {
        std::istringstream in(text);
        // One field comes out for each comma, since run() returns "-" and never an empty string.
        // An expected text therefore needs as many fields as its script has steps, counting steps
        // such as "end" that log nothing.
        std::string item, out;
        while (std::getline(in, item, ',')) out += (out.empty() ? "" : " | ") + run(item);
        return out;
    }

    // Declared before player, which is constructed from sounds.table: members are initialised in
    // the order of declaration.
    Sounds sounds;
    ScriptedWavePlayer player;
    StepSoundFlag mark;
};

TEST(SoundRules, RequestSequences) {
    struct Row {
        const char* what;
        const char* script;
        const char* expected;
        // The number of the last request that counted, which need not be the sample that sounds:
        // "sound 2, soft 15" leaves 15 here while ZWART plays on.
        int lastSound;
        bool playingAfter;
    };
    // Several rows turn on a soft request judging by lastSound, not by the sample that sounds. In
    // "sound 2, step 7, soft 13" the dropped footstep still sets lastSound to 7, a short sound, so
    // PLOK cuts ZWART. In "sound 2, soft 15, soft 13" it has become 15, a long one, so PLOK gives
    // way.
    const Row rows[] = {
        {"playSound cuts whatever sounds", "sound 9, sound 10", "play:NEWROOM | cut:NEWROOM play:BALLON", 10, true},
        {"playSound restarts its own sample", "sound 2, sound 2", "play:ZWART | cut:ZWART play:ZWART", 2, true},
        {"while NEWROOM plays an if-quiet request plays nothing, playSound cuts it",
         "sound 9, quiet 3, sound 12", "play:NEWROOM | - | cut:NEWROOM play:HOPMAN", 12, true},
        {"if-quiet plays once the sample has ended", "sound 9, end, quiet 3", "play:NEWROOM | - | play:SPIN", 3, true},
        {"sound off: nothing sounds and lastSound keeps its value",
         "sound 4, end, off, sound 2, quiet 3, soft 13, step 7", "play:SLAK | - | - | - | - | - | -", 4, false},
        {"switching sound off lets the sample play to its end", "sound 9, off", "play:NEWROOM | -", 9, true},
        {"sound back on plays again", "off, sound 2, on, sound 2", "- | - | - | play:ZWART", 2, true},
        {"step sound off: walking is silent, other sounds play",
         "stepoff, step 7, step 8, soft 13, end, sound 2", "- | - | - | play:PLOK | - | play:ZWART", 2, true},
        {"a step sound while ZWART plays is dropped, then a soft PLOK cuts ZWART",
         "sound 2, step 7, soft 13", "play:ZWART | - | cut:ZWART play:PLOK", 13, true},
        {"two soft PLOKs: the second cuts the first and starts again",
         "soft 13, soft 13", "play:PLOK | cut:PLOK play:PLOK", 13, true},
        {"a soft request gives way to a long sound", "sound 2, soft 15", "play:ZWART | -", 15, true},
        {"a dropped soft request still sets lastSound, so the next soft one gives way too",
         "sound 2, soft 15, soft 13", "play:ZWART | - | -", 13, true},
        {"a soft request plays when quiet", "sound 2, end, soft 15", "play:ZWART | - | play:RINKEL", 15, true},
        {"a soft request cuts the hiss", "sound 6, soft 14", "play:SHHH | cut:SHHH play:KLENK", 14, true},
        {"a soft request cuts a footstep", "step 7, soft 15", "play:STEP1 | cut:STEP1 play:RINKEL", 15, true},
        {"a step gives way to a step", "step 7, step 8", "play:STEP1 | -", 8, true},
        {"the step mark is read at every request",
         "step 7, end, stepoff, step 8, stepon, step 8", "play:STEP1 | - | - | - | - | play:STEP2", 8, true},
        {"a step sound with the mark off leaves lastSound alone",
         "sound 2, stepoff, step 7, soft 13", "play:ZWART | - | - | -", 13, true},
        // Requests of one step: only the sample they settle on starts.
        {"a sample cut in its own step never sounds", "sound 2 & sound 17", "play:KABOEM", 17, true},
        {"one cut in its step cuts the one sounding from before", "sound 9, sound 2 & sound 17",
         "play:NEWROOM | cut:NEWROOM play:KABOEM", 17, true},
        {"a request that gives way to one of its own step plays nothing", "sound 2 & quiet 3", "play:ZWART", 3, true},
        {"a footstep after its step's ZWART is dropped, a soft PLOK then wins the step",
         "sound 2 & step 7 & soft 13", "play:PLOK", 13, true},
        {"a step whose requests all give way leaves the sample sounding", "sound 9, quiet 3 & step 7",
         "play:NEWROOM | -", 7, true},
        {"sound off within a step: what was asked for before still starts", "sound 4 & off & sound 2", "play:SLAK", 4,
         true},
        {"numbers outside 1..18 are ignored", "sound 5, end, sound 0, quiet 19, soft -1", "play:NEWLIFE | - | - | - | -",
         5, false},
    };
    for (const Row& row : rows) {
        // A new rig for each row: lastSound starts at 0, the sound is on and the step mark is
        // checked, whatever the row before did.
        SoundRig rig;
        EXPECT_EQ(rig.script(row.script), row.expected) << row.what;
        EXPECT_EQ(rig.sounds.lastSound, row.lastSound) << row.what;
        EXPECT_EQ(rig.player.isPlaying(), row.playingAfter) << row.what;
    }
}

TEST(SoundRules, SoftRequestCutsOnlyTheShortSounds) {
    for (int n = 1; n <= kSoundCount; ++n) {
        SoundRig rig;
        rig.run("sound", n);
        // The hiss, the two footsteps, PLOK and KLENK. Moving a number into or out of this set
        // changes which samples a soft request may interrupt.
        const bool shortSound = n == 6 || n == 7 || n == 8 || n == 13 || n == 14;
        const std::string name(soundBaseName(n));
        EXPECT_EQ(rig.run("soft", 16), shortSound ? "cut:" + name + " play:CRUSH" : "-") << name;
        // Holds in both cases, because a soft request that gives way is still remembered.
        EXPECT_EQ(rig.sounds.lastSound, 16);
    }
}

TEST(SoundRules, FreshStateAndMissingPlayer) {
    Sounds sounds;
    EXPECT_TRUE(sounds.soundOn);
    EXPECT_EQ(sounds.lastSound, 0);
    StepSoundFlag mark;
    EXPECT_TRUE(mark.isChecked());
    // With no player (and no samples) the rules still keep lastSound.
    playSoundSoft(sounds, 13);
    // With no mark attached a step sound counts as switched on; a mark that is off would have left
    // lastSound at 13.
    playStepSound(sounds, 7);
    EXPECT_EQ(sounds.lastSound, 7);
}

TEST(SoundRules, StepSoundsFollowTheMenuCheckMark) {
    SoundRig rig;
    testing::ScriptedPlatform platform;  // Step Sound starts checked
    MenuStepSoundMark mark(platform);
    rig.sounds.stepSoundMark = &mark;
    EXPECT_EQ(rig.script("step 7, end"), "play:STEP1 | -");
    platform.toggleMenuCheck(MenuItem::StepSound);
    EXPECT_EQ(rig.script("step 8, sound 10"), "- | play:BALLON");
    platform.toggleMenuCheck(MenuItem::StepSound);
    // The "end" is needed: BALLON still sounds from the script before, and a footstep would give
    // way to it even with the mark checked.
    EXPECT_EQ(rig.script("end, step 8"), "- | play:STEP2");
}

TEST(SoundRules, SoundHostForwardsTheRulesRequests) {
    SoundRig rig;
    SoundHost host(rig.sounds);
    RoomHost& asRules = host;
    asRules.playSound(2);
    asRules.playStepSound(7);
    // The footstep gave way to ZWART but left lastSound at 7, so this soft request wins the step
    // and PLOK is the one sample started.
    asRules.playSoundSoft(13);
    EXPECT_TRUE(rig.player.log.empty()) << "a request reached the player before its step ended";
    asRules.startRequestedSounds();
    EXPECT_EQ(rig.player.log, (std::vector<std::string>{"play:PLOK"}));
    EXPECT_EQ(rig.sounds.lastSound, 13);
    asRules.startRequestedSounds();  // nothing new was asked for
    EXPECT_EQ(rig.player.log.size(), 1u);
}

// Records, beside the requests, when the step starts its sounds and when it waits.
class StepOrderHost : public test::RecordingHost {
public:
    std::vector<std::string> order;
    void playSound(int n) override {
        order.push_back("play " + std::to_string(n));
        RecordingHost::playSound(n);
    }
    void startRequestedSounds() override { order.push_back("start"); }
};

// Writes its waits into the host's own list, so that sounds and waits stand in one order. It keeps
// a reference, so the host must outlive it.
class OrderInput : public test::ScriptedInput {
public:
    OrderInput(World& w, std::vector<std::string>& order) : ScriptedInput(w), order_(order) {}
    void waitForStep() override {
        order_.push_back("wait");
        ScriptedInput::waitForStep();
    }

private:
    std::vector<std::string>& order_;
};

TEST(SoundRules, TheStepStartsItsSoundBeforeItsWaitAndAfterAThrow) {
    test::Room room = test::makeRoom({"44444444444444444444444444444444444444444", "4L.J", "4...",
                                      "44444444444444444444444444444444444444444"});
    auto host = std::make_unique<StepOrderHost>();
    room.w().host = host.get();
    test::command(room, 'L');
    test::runSteps(room, 1);  // picks the bomb up
    ASSERT_EQ(room.w().game.carriedCount, 1);
    test::runSteps(room, 2);  // to the cell boundary
    // Drops what the walk and the pick-up recorded; the list compared below covers the throwing
    // step alone.
    host->order.clear();
    OrderInput input(room.w(), host->order);
    input.keys = {' '};
    test::runSteps(room, 1, &input);
    // The throw comes after the wait, when the step has already started its sounds. Its sound 18
    // therefore needs a second start, or it would be held over until the next step.
    EXPECT_EQ(host->order, (std::vector<std::string>{"start", "wait", "play 18", "start"}));
    // host was declared after room and is destroyed before it, so the world gets the room's own
    // host back first.
    room.w().host = room.host.get();
}

// Turns the object into a burning fuse with a timer of 1, so that the blast comes in the very next
// step.
void light(test::Room& room, int index) {
    MovingObject& o = room.object(index);
    o.ruleClass = kClassFuse;
    o.kind = kLont;
    o.timer = 1;
}

TEST(SoundRules, ABlastThatKillsAMonsterSoundsOnlyTheBlast) {
    struct Case {
        const char* what;
        char monster;
        const char* killed;  // its sound, asked for first in the step
    };
    for (const Case c : {Case{"black monster", 'Z', "ZWART"}, Case{"snail", 'S', "SLAK"}, Case{"alien", 'U', "SPIN"}}) {
        const std::string below = std::string("4..") + c.monster + "..4";
        // The monster stands in the row directly below the bomb, within its blast, while a full
        // row of wall parts L from both.
        test::Room room = test::makeRoom({"4444444", "4.....4", "4.....4", "4..J..4", below, "4.....4", "4444444", "4L....4"});
        SoundRig rig;
        SoundHost host(rig.sounds);
        room.w().host = &host;
        light(room, room.find(kBom));
        test::runSteps(room, 1);
        EXPECT_EQ(rig.sounds.lastSound, kSoundKaboem) << c.what << ": " << c.killed << " was asked for, then KABOEM";
        // The log is not cleared here, so it shows all that reached the player: the monster's
        // sound was replaced within the step and never started.
        EXPECT_EQ(rig.player.log, (std::vector<std::string>{"play:KABOEM"})) << c.what;
        room.w().host = room.host.get();
    }
}

}  // namespace
}  // namespace zem
