// solve FILE N [--seed S] [--from STEPS] [--max-seconds S] [--max-entries K]
// [--threads T] [--max-memory MB] [--max-width W]: searches for a shortest
// solution of room N (from the state after STEPS), played as play replays it.
// Progress goes to standard error about once a second; the last line of
// standard output is the outcome as JSON.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <limits>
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

// Only quotes and backslashes are escaped, so a"b becomes "a\"b". Control characters pass through
// as they are, so the text must hold none for the JSON to be valid.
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
    // Every result has the same keys; without a solution the solution is an empty string, so a
    // reader needn't test for the key.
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
    if (flag == "--max-seconds") {
        if (!parseSeconds(text, options.maxSeconds)) {
            bad = true;
            usageError(std::string(flag) + ": \"" + std::string(text) + "\" is not a positive number");
        }
        return true;
    }
    // Counts: any positive number is taken, the larger ones as the most that
    // can be used (64 threads, the entries a replay holds, the memory there is).
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    const bool digits = !text.empty() && end == text.data() + text.size() && text[0] != '-' && text[0] != '+';
    if (ec == std::errc::result_out_of_range) n = std::numeric_limits<std::uint64_t>::max();
    const bool zeroWidth = flag == "--max-width" && n == 0;
    if (!digits || (ec != std::errc{} && ec != std::errc::result_out_of_range) || (n == 0 && !zeroWidth)) {
        bad = true;
        usageError(std::string(flag) + ": \"" + std::string(text) + "\" is not a positive number");
        return true;
    }
    if (flag == "--max-width") {
        options.maxWidth = static_cast<std::size_t>(std::min<std::uint64_t>(n, std::numeric_limits<std::uint32_t>::max()));
    } else if (flag == "--max-entries") {
        options.maxEntries = static_cast<int>(std::min<std::uint64_t>(n, kMaxSolutionSteps));
    } else if (flag == "--threads") {
        options.threads = static_cast<int>(std::min<std::uint64_t>(n, 64));
    } else {
        // Megabytes: at most what a size in bytes can say.
        options.maxMemoryBytes = static_cast<std::size_t>(std::min<std::uint64_t>(n, std::numeric_limits<std::size_t>::max() >> 20)) << 20;
    }
    return true;
}

}  // namespace

namespace {

// Set by SIGINT or SIGTERM: the search ends with what it has and says it.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void onInterrupt(int) { interrupted.store(true); }

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second one ends the program at once
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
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
        const std::string best = p.bestEntries > 0 ? ", best so far " + std::to_string(p.bestEntries) + " entries" : "";
        std::fprintf(stderr, "solve: %.0f s, %d entries deep, %lld states, %lld played, %.0f states/s, %lld to expand, %zu MB%s%s\n",
                     p.seconds, p.depth, p.states, p.explored, p.statesPerSecond, p.frontier, p.memoryBytes >> 20,
                     p.narrowed ? (", keeping " + std::to_string(p.width) + " a depth").c_str() : "", best.c_str());
    };
    options.cancel = &interrupted;
    catchInterrupts();
    const SolveOutcome outcome = solveRoom(record.roomData(), options);
    if (!outcome.why.empty()) std::fprintf(stderr, "solve: room %d: %s\n", number, outcome.why.c_str());
    // Only a solution can be narrower than the shortest.
    if (outcome.result == SolveResult::solved && outcome.narrowedAt > 0 && outcome.narrowedWidth == 0) {
        std::fprintf(stderr, "solve: room %d: found by a best-first search; a shorter solution may exist\n", number);
    } else if (outcome.result == SolveResult::solved && outcome.narrowedAt > 0) {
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
