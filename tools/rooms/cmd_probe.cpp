// probe FILE [N] [options]: what a designer must know before shipping a
// room. For each room: whether its stored solution solves it, and on how
// many random seeds, the shortest solution the solver finds in S seconds set
// against the stored one, the natural openings proven to leave it lost, and
// whether naive play solves it. Exit code 1 when a room past the tutorials
// is flagged.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "solver/dead_ends.h"
#include "solver/naive_play.h"
#include "solver/search.h"
#include "solver/seed_sweep.h"
#include "tools/rooms/commands.h"
#include "tools/rooms/probe_findings.h"
#include "tools/rooms/tool_io.h"
#include "world/world.h"

namespace zem::rooms {

namespace {

// Probes one room or a whole file of them and turns the results into a verdict for each room and
// an exit code. Options are parsed before the file is opened, and the rooms are read and checked
// before any is probed. Naive play then runs over the rooms as one batch, and its reports are
// matched to the rooms by index, so the two lists must keep the same order. After that each room
// is replayed, swept and searched in turn, gathering detail lines and flags. The flags make up the
// verdict, and one flagged room past the tutorials is enough to fail the run.
constexpr const char* kProbeUsage =
    "usage: probe FILE [N] [--budget S] [--max-width W] [--max-memory MB] [--naive-only] [--tutorials K] [--threads T]"
    " [--seed S] [--seeds K] [--naive-seeds K] [--segments 2|3] [--dead-ends K] [--state-budget S]";

struct ProbeOptions {
    double budget = 10;
    // Narrower than solve's own: within a short budget a narrowed search
    // finds more of the short solutions there are.
    std::size_t width = 20000;
    // Bytes, while --max-memory is given in megabytes. The shift starts from a size_t because 2048
    // << 20 is 2^31, one more than a 32-bit int can hold.
    std::size_t memory = std::size_t{2048} << 20;
    // Skips the solver and the dead-end search; the stored solution is still replayed and swept.
    bool naiveOnly = false;
    // Rooms numbered up to and including this one are tutorials. Numbering starts at 1, so 0 makes
    // every room count.
    int tutorials = 4;
    int threads = 0;
    std::uint32_t seed = 1;  // the seed replays use; sweeps start at it
    int seeds = 100;         // seeds the stored solution is played on where monsters draw
    int naiveSeeds = 5;      // of them, the first this many naive play is played on
    int segments = 3;        // the most held segments of a naive string
    // 0 turns the dead-end search off.
    int deadEnds = 4;        // states the solver searches for dead ends a room
    double stateBudget = 60; // the solver's seconds for one of them
};

// A room held in memory for the whole run. An empty stored means the record has no solution, which
// is reported but not flagged.
struct Room {
    int number = 0;
    std::string name;
    RoomData data;
    std::vector<std::uint8_t> stored;
};

// A solver's solution this much shorter than the stored one is flagged: the
// room may be solved without its idea.
bool shortcut(int found, int stored) { return found * 4 < stored * 3; }

// The dead-end findings; true when an opening was proven lost.
bool deadEnds(const Room& room, const ProbeOptions& options, std::vector<std::string>& lines) {
    DeadEndPlan plan;
    plan.seed = options.seed;
    plan.searches = options.deadEnds;
    plan.stateSeconds = options.stateBudget;
    plan.memoryBytes = options.memory;
    plan.threads = options.threads;
    // Copied out so that the callback captures a plain int by value instead of a reference to the
    // room.
    const int number = room.number;
    // Progress goes to standard error, which keeps the findings on standard output free of it.
    plan.searched = [number](std::span<const std::uint8_t> opening, const SolveOutcome& o) {
        std::fprintf(stderr, "probe: room %d: on from %s: %s after %.1f s%s%s%s\n", number,
                     formatSteps(opening).c_str(), std::string(solveResultName(o.result)).c_str(), o.seconds,
                     o.why.empty() ? "" : " (", o.why.c_str(), o.why.empty() ? "" : ")");
    };
    const DeadEndReport r = findDeadEnds(room.data, room.stored, plan);
    for (std::string& line : deadEndLines(r)) lines.push_back(std::move(line));
    // Only proven losses flag the room; the report's lines were added above either way.
    return !r.lost.empty();
}

// Prints one room's findings; true when it is flagged.
bool report(const Room& room, const ProbeOptions& options, const NaiveReport& naive) {
    // Lines are held back because the verdict is printed above them and depends on flags found as
    // late as the naive tallies.
    std::vector<std::string> lines;
    std::vector<std::string> flags;
    std::string why;
    int stored = 0;  // entries the stored solution takes up to the solve
    if (room.stored.empty()) {
        lines.push_back("  stored solution: none");
    } else {
        auto w = std::make_unique<World>();
        HeadlessOptions play;
        play.seed = options.seed;
        const HeadlessOutcome o = playHeadless(*w, room.data, room.stored, play);
        if (o.result == HeadlessResult::solved) {
            // Set only when the replay solves, so a failing solution leaves 0 and the shortcut
            // comparison below is skipped.
            stored = o.entries;
            lines.push_back("  stored solution: solves after " + std::to_string(o.entries) + " entries (" +
                            std::to_string(o.steps) + " steps)");
        } else {
            lines.push_back("  stored solution: " + std::to_string(room.stored.size()) + " entries, does not solve (" +
                            std::string(resultName(o.result)) + ")");
            flags.push_back("its stored solution fails");
        }
        // Runs even if the single replay above failed, so a room can carry both flags.
        const SeedSweep sweep = sweepSeeds(room.data, room.stored, options.seed, options.seeds, options.threads);
        lines.push_back(sweepLine(sweep));
        if (!sweep.reliable()) flags.push_back("rests on luck");
    }
    if (!options.naiveOnly) {
        SolveOptions solve;
        solve.maxSeconds = options.budget;
        solve.threads = options.threads;
        solve.maxWidth = options.width;
        solve.maxMemoryBytes = options.memory;
        solve.seed = options.seed;
        const SolveOutcome s = solveRoom(room.data, solve);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f s", s.seconds);
        std::string line = "  solver: ";
        // The solution is called the shortest only if the search was never narrowed.
        if (s.result == SolveResult::solved) {
            line += std::to_string(s.entries) + " entries" +
                    (s.narrowedAt > 0 ? " (narrowed search: a shorter one may exist)" : ", the shortest") + " in " +
                    seconds + ": " + formatSteps(s.solution);
            // Flags anything under three quarters of the stored length, in whole numbers. Against
            // 40 stored entries, 29 is flagged (116 < 120) and 30 is not (120 < 120 is false).
            if (stored > 0 && shortcut(s.entries, stored)) {
                flags.push_back("possible shortcut");
                line += "\n  possible shortcut: " + std::to_string(s.entries) + " entries against " +
                        std::to_string(stored) + " stored";
            }
        } else {
            // A search that ends without a solution is only reported; it adds no flag.
            line += std::string(solveResultName(s.result)) + " after " + seconds + " (" + s.why + ")";
        }
        lines.push_back(line);
        // Comes after the solver's line is pushed, since deadEnds appends its own lines to the
        // same list.
        if (options.deadEnds > 0 && deadEnds(room, options, lines)) flags.push_back("dead end");
    }
    const int seeds = naive.seeds;
    if (seeds > 1) {
        // The range includes both ends: seed 1 with 5 seeds reads "1 to 5".
        lines.push_back("  naive play on " + std::to_string(seeds) + " seeds (" + std::to_string(options.seed) + " to " +
                        std::to_string(options.seed + static_cast<std::uint32_t>(seeds - 1)) + "):");
    }
    lines.push_back(tallyLine("held alone", naive.heldAlone, seeds));
    lines.push_back(tallyLine("two segments", naive.twoSegments, seeds));
    if (options.segments >= 3) lines.push_back(tallyLine("three segments", naive.threeSegments, seeds));
    lines.push_back(tallyLine("after a wait", naive.afterWait, seeds));
    lines.push_back(tallyLine("random strings", naive.random, seeds));
    // Put at the front so that it leads the verdict although it is checked last, as in "falls to
    // naive play; dead end".
    if (naive.falls()) flags.insert(flags.begin(), "falls to naive play");

    const bool tutorial = room.number <= options.tutorials;
    std::string verdict = flags.empty() ? "passes" : flags.front();
    for (std::size_t k = 1; k < flags.size(); ++k) verdict += "; " + flags[k];
    if (tutorial && !flags.empty()) verdict += " (a tutorial: not counted)";
    std::printf("room %d \"%s\": %s\n", room.number, room.name.c_str(), verdict.c_str());
    for (const std::string& l : lines) std::printf("%s\n", l.c_str());
    // Shows each room as soon as it is done, even through a pipe, while later rooms may still take
    // long searches.
    std::fflush(stdout);
    return !tutorial && !flags.empty();
}

// Reads options from args[from] on. On false, code holds the exit code and the message has been
// given; options may then be half changed and must not be used.
bool parseProbeOptions(Args args, std::size_t from, ProbeOptions& options, int& code) {
    // Tells a count the user asked for from the default, which the checks after the loop treat
    // differently.
    bool naiveSeedsGiven = false;
    for (std::size_t k = from; k < args.size(); ++k) {
        const std::string_view flag = args[k];
        // The one flag without a value, so it is handled before the check that a value follows.
        if (flag == "--naive-only") {
            options.naiveOnly = true;
            continue;
        }
        // The last branch below takes whatever is left as --max-memory, so a new flag needs both a
        // place in this list and its own branch.
        if (flag != "--budget" && flag != "--tutorials" && flag != "--threads" && flag != "--max-width" &&
            flag != "--max-memory" && flag != "--seed" && flag != "--seeds" && flag != "--naive-seeds" &&
            flag != "--segments" && flag != "--dead-ends" && flag != "--state-budget") {
            code = usageError(kProbeUsage);
            return false;
        }
        if (k + 1 >= args.size()) {
            code = usageError(std::string(flag) + " needs a value");
            return false;
        }
        const std::string_view text = args[++k];
        int n = 0;
        bool good = true;
        const char* want = "a positive number";
        if (flag == "--budget" || flag == "--state-budget") {
            good = parseSeconds(text, flag == "--budget" ? options.budget : options.stateBudget);
        } else if (flag == "--tutorials" || flag == "--max-width" || flag == "--dead-ends") {
            good = parseNumber(text, n) && n >= 0;
            want = "a number";
            // Stored before good is looked at; a bad value still ends in false below, and the
            // caller then drops the options.
            if (flag == "--tutorials") options.tutorials = n;
            else if (flag == "--dead-ends") options.deadEnds = n;
            else options.width = static_cast<std::size_t>(n);
        } else if (flag == "--seed") {
            good = parseSeed(text, options.seed);
            want = "a seed (0 to 4294967295)";
        } else if (flag == "--segments") {
            good = parseNumber(text, n) && (n == 2 || n == 3);
            want = "2 or 3";
            options.segments = n;
        } else {
            good = parseNumber(text, n) && n >= 1;
            if (flag == "--threads") options.threads = std::min(n, 64);
            else if (flag == "--seeds") options.seeds = std::min(n, 100000);
            else if (flag == "--naive-seeds") options.naiveSeeds = std::min(n, 100000), naiveSeedsGiven = true;
            else options.memory = static_cast<std::size_t>(n) << 20;
        }
        if (!good) {
            code = usageError(std::string(flag) + ": \"" + std::string(text) + "\" is not " + want);
            return false;
        }
    }
    // Checked after the loop so that the order of --seeds and --naive-seeds does not matter.
    if (naiveSeedsGiven && options.naiveSeeds > options.seeds) {
        code = usageError("--naive-seeds: more than the " + std::to_string(options.seeds) + " seeds of --seeds");
        return false;
    }
    // Lowers the default quietly: --seeds 3 alone brings the 5 naive seeds down to 3.
    options.naiveSeeds = std::min(options.naiveSeeds, options.seeds);
    return true;
}

}  // namespace

int cmdProbe(Args args) {
    if (args.empty()) return usageError(kProbeUsage);
    // The room number is optional: a second argument starting with "--" is taken as the first
    // option, and the whole file is probed.
    const bool oneRoom = args.size() >= 2 && !args[1].starts_with("--");
    if (oneRoom) {
        if (const int bad = roomNumberUsage(args[1])) return bad;
    }
    ProbeOptions options;
    int code = 0;
    if (!parseProbeOptions(args, oneRoom ? 2 : 1, options, code)) return code;

    RoomFile file;
    if (!openForReading(file, std::string(args[0]))) return 1;
    int first = 1;
    int last = file.recordCount();
    if (oneRoom) {
        if (!parseRoomNumber(args[1], file, first)) return 1;
        last = first;
    }
    std::vector<Room> rooms;
    for (int number = first; number <= last; ++number) {
        RoomRecord record;
        // Room numbers start at 1, records at 0.
        file.readRecord(number - 1, record);
        Room room{number, printableName(record), record.roomData(), storedSolutionSteps(record)};
        std::string why;
        // One unplayable room ends the command here, before any room has been probed.
        if (!roomPlayable(room.data, why)) return fail("room " + std::to_string(number) + ": " + why);
        rooms.push_back(std::move(room));
    }

    // Naive play of every room at once shares the threads best.
    NaivePlan plan;
    plan.threads = options.threads;
    plan.segments = options.segments;
    plan.seeds = seedRange(options.seed, options.naiveSeeds);
    // Points into rooms, so it is filled only once that vector has stopped growing; a later
    // push_back could move the rooms and leave the pointers dangling.
    std::vector<const RoomData*> data;
    for (const Room& r : rooms) data.push_back(&r.data);
    const std::vector<NaiveReport> naive = probeNaivePlay(data, plan);

    std::vector<int> flagged;
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        if (report(rooms[k], options, naive[k])) flagged.push_back(rooms[k].number);
    }
    std::string summary = "probe: " + std::to_string(rooms.size()) + (rooms.size() == 1 ? " room, " : " rooms, ");
    if (flagged.empty()) {
        summary += "none flagged";
    } else {
        summary += std::to_string(flagged.size()) + " flagged:";
        for (const int n : flagged) summary += " " + std::to_string(n);
    }
    std::printf("%s\n", summary.c_str());
    return flagged.empty() ? 0 : 1;
}

}  // namespace zem::rooms
