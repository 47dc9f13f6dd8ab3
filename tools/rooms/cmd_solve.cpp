// solve FILE N [--seed S] [--from STEPS] [--max-seconds S] [--max-entries K]
// [--threads T] [--max-memory MB] [--max-width W]: searches for a shortest
// solution of room N (from the state after STEPS), played as play replays it.
// Progress goes to standard error about once a second; the last line of
// standard output is the outcome as JSON.
#include <algorithm>
#include <cstdio>
#include <string>

#include "playfield/room_source.h"
#include "playfield/solution_packing.h"
#include "solver/search.h"
#include "tools/rooms/commands.h"
#include "tools/rooms/tool_io.h"

namespace zem::rooms {

namespace {

constexpr const char* kSolveUsage =
    "usage: solve FILE N [--seed S] [--from STEPS] [--max-seconds S] [--max-entries K] [--threads T] [--max-memory MB]"
    " [--max-width W]";

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + '"';
}

std::string solveOutcomeJson(const SolveOutcome& outcome) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", outcome.seconds);
    return "{\"result\":\"" + std::string(solveResultName(outcome.result)) + "\",\"entries\":" +
           std::to_string(outcome.entries) + ",\"steps\":" + std::to_string(outcome.steps) + ",\"states\":" +
           std::to_string(outcome.states) + ",\"seconds\":" + seconds +
           ",\"solution\":" + jsonText(outcome.result == SolveResult::solved ? formatSteps(outcome.solution) : "") + "}";
}

// One option of the search at args[k] (k moves past its value): false when
// args[k] is none of them; bad (said already) when its value is wrong.
bool parseSolveOption(Args args, std::size_t& k, SolveOptions& options, bool& bad) {
    bad = false;
    const std::string_view flag = args[k];
    if (flag != "--max-seconds" && flag != "--max-entries" && flag != "--threads" && flag != "--max-memory" &&
        flag != "--max-width" && flag != "--seed" && flag != "--from") {
        return false;
    }
    if (k + 1 >= args.size()) {
        bad = true;
        usageError(std::string(flag) + " needs a value");
        return true;
    }
    const std::string_view text = args[++k];
    if (flag == "--seed") {
        if (parseSeed(text, options.seed)) return true;
        bad = true;
        usageError("--seed: \"" + std::string(text) + "\" is not a number from 0 to 4294967295");
        return true;
    }
    if (flag == "--from") {
        std::string message;
        if (parseSteps(text, options.startSteps, message)) return true;
        bad = true;
        usageError("--from: " + message);
        return true;
    }
    int n = 0;
    if (flag == "--max-seconds") {
        if (!parseSeconds(text, options.maxSeconds)) bad = true;
    } else if (flag == "--max-width" && text == "0") {
        options.maxWidth = 0;
    } else if (!parseNumber(text, n) || n < 1) {
        bad = true;
    } else if (flag == "--max-width") {
        options.maxWidth = static_cast<std::size_t>(n);
    } else if (flag == "--max-entries") {
        options.maxEntries = std::min(n, kMaxSolutionSteps);
    } else if (flag == "--threads") {
        options.threads = std::min(n, 64);
    } else {
        options.maxMemoryBytes = static_cast<std::size_t>(n) << 20;
    }
    if (bad) usageError(std::string(flag) + ": \"" + std::string(text) + "\" is not a positive number");
    return true;
}

}  // namespace

int cmdSolve(Args args) {
    if (args.size() < 2) return usageError(kSolveUsage);
    if (const int bad = roomNumberUsage(args[1])) return bad;
    SolveOptions options;
    for (std::size_t k = 2; k < args.size(); ++k) {
        bool bad = false;
        if (!parseSolveOption(args, k, options, bad)) return usageError(kSolveUsage);
        if (bad) return kExitUsage;
    }
    RoomFile file;
    int number = 0;
    RoomRecord record;
    if (!readPlayableRoom(std::string(args[0]), args[1], file, number, record)) return 1;
    options.progress = [](const SolveProgress& p) {
        std::fprintf(stderr, "solve: %.0f s, %d entries deep, %lld states, %lld played, %.0f states/s, %lld to expand, %zu MB%s\n",
                     p.seconds, p.depth, p.states, p.explored, p.statesPerSecond, p.frontier, p.memoryBytes >> 20,
                     p.narrowed ? (", keeping " + std::to_string(p.width) + " a depth").c_str() : "");
    };
    const SolveOutcome outcome = solveRoom(record.roomData(), options);
    if (!outcome.why.empty()) std::fprintf(stderr, "solve: room %d: %s\n", number, outcome.why.c_str());
    if (outcome.narrowedAt > 0) {
        std::fprintf(stderr,
                     "solve: room %d: from %d entries on only the %zu most promising states a depth were kept;"
                     " a shorter solution may exist\n",
                     number, outcome.narrowedAt, outcome.narrowedWidth);
    } else if (outcome.result == SolveResult::solved) {
        std::fprintf(stderr, "solve: room %d: no solution has fewer entries\n", number);
    }
    std::printf("%s\n", solveOutcomeJson(outcome).c_str());
    return outcome.result == SolveResult::solved ? 0 : 1;
}

}  // namespace zem::rooms
