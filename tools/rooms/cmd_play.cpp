// play FILE N [--steps STEPS] [--max-steps K] [--trace]: plays room N as
// Show Solution does and prints the outcome as one JSON line (after one JSON
// line per step with --trace). verify FILE: plays every stored solution.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "playfield/object_table.h"
#include "playfield/room_check.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "tools/rooms/commands.h"
#include "tools/rooms/tool_io.h"
#include "world/world.h"

namespace zem::rooms {

namespace {

HeadlessOutcome play(const RoomRecord& record, const std::vector<std::uint8_t>& steps, const HeadlessOptions& options) {
    auto world = std::make_unique<World>();
    return playHeadless(*world, record.roomData(), steps, options);
}

}  // namespace

int cmdPlay(Args args) {
    const char* usage = "usage: play FILE N [--steps STEPS] [--max-steps K] [--trace]";
    if (args.size() < 2) return usageError(usage);
    if (const int bad = roomNumberUsage(args[1])) return bad;
    bool trace = false;
    bool haveSteps = false;
    std::vector<std::uint8_t> steps;
    HeadlessOptions options;
    for (std::size_t k = 2; k < args.size(); ++k) {
        if (args[k] == "--trace") {
            trace = true;
        } else if (args[k] == "--steps" && k + 1 < args.size()) {
            std::string message;
            if (!parseSteps(args[++k], steps, message)) return usageError("--steps: " + message);
            haveSteps = true;
        } else if (args[k] == "--max-steps" && k + 1 < args.size()) {
            const std::string_view text = args[++k];
            int n = 0;
            if (!parseNumber(text, n) || n < 1) {
                return usageError("--max-steps: \"" + std::string(text) + "\" is not a positive number");
            }
            options.maxSteps = n;
        } else {
            return usageError(usage);
        }
    }
    RoomFile file;
    int number = 0;
    RoomRecord record;
    if (!readNumberedRoom(std::string(args[0]), args[1], file, number, record)) return 1;
    std::string why;
    if (!roomPlayable(record.roomData(), why)) return fail("room " + std::to_string(number) + ": " + why);
    if (!haveSteps) steps = storedSolutionSteps(record);
    if (trace) {
        options.trace = [](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        };
    }
    const HeadlessOutcome outcome = play(record, steps, options);
    std::printf("%s\n", outcomeJson(outcome).c_str());
    return outcome.result == HeadlessResult::solved ? 0 : 1;
}

int cmdVerify(Args args) {
    if (args.size() != 1) return usageError("usage: verify FILE");
    RoomFile file;
    if (!openForReading(file, std::string(args[0]))) return 1;
    bool allSolved = true;
    for (int number = 1; number <= file.recordCount(); ++number) {
        RoomRecord record;
        file.readRecord(number - 1, record);
        if (record.solutionLength() <= 0) continue;
        const std::string name = printableName(record);
        std::string why;
        if (!roomPlayable(record.roomData(), why)) {
            std::printf("room %d \"%s\": not solved: %s\n", number, name.c_str(), why.c_str());
            allSolved = false;
            continue;
        }
        const std::vector<std::uint8_t> steps = storedSolutionSteps(record);
        const HeadlessOutcome outcome = play(record, steps, HeadlessOptions{});
        if (outcome.result == HeadlessResult::solved) {
            std::printf("room %d \"%s\": solved in %d steps\n", number, name.c_str(), outcome.steps);
        } else {
            std::printf("room %d \"%s\": not solved: %s after %d steps, %d of %zu entries taken\n", number,
                        name.c_str(), std::string(resultName(outcome.result)).c_str(), outcome.steps,
                        outcome.entries, steps.size());
            allSolved = false;
        }
    }
    return allSolved ? 0 : 1;
}

}  // namespace zem::rooms
