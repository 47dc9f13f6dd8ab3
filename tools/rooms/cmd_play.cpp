// play FILE N [--steps STEPS] [--seed S] [--max-steps K] [--trace]: plays room N as
// Show Solution does and prints the outcome as one JSON line (after one JSON
// line per step with --trace). verify FILE: plays every stored solution, and
// with --golden checks each replay step by step against a golden file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "playfield/object_table.h"
#include "base/replace_file.h"
#include "playfield/room_check.h"
#include "playfield/room_source.h"
#include "rewind/headless_rewinds.h"
#include "rules/headless_player.h"
#include "tools/rooms/commands.h"
#include "tools/rooms/golden.h"
#include "tools/rooms/tool_io.h"
#include "world/world.h"

namespace zem::rooms {

namespace {

// Replays solutions without a window, one room for cmdPlay and a whole file for cmdVerify. Both go
// through play, which builds a new World on the heap for each replay, so no room starts from a
// World another has used. For golden files cmdVerify also feeds each replay to a GoldenRecorder,
// and goldenOf turns the result into a GoldenRoom that is either written out as text or compared
// with the entry read earlier.
HeadlessOutcome play(const RoomRecord& record, const std::vector<std::uint8_t>& steps, const HeadlessOptions& options) {
    auto world = std::make_unique<World>();
    return playHeadless(*world, record.roomData(), steps, options);
}

}  // namespace

int cmdPlay(Args args) {
    const char* usage =
        "usage: play FILE N [--steps STEPS] [--seed S] [--max-steps K] [--rewind AFTER:TO]... [--trace]";
    if (args.size() < 2) return usageError(usage);
    // A non-zero result is the exit code to return; zero means the room number can be used. This
    // runs before the file is opened.
    if (const int bad = roomNumberUsage(args[1])) return bad;
    bool trace = false;
    bool haveSteps = false;
    std::vector<std::uint8_t> steps;
    HeadlessOptions options;
    std::vector<HeadlessRewind> rewinds;
    // An option that takes a value is matched only when another word follows, so a trailing
    // "--seed" falls through to the usage error. Each such branch steps k past its value.
    for (std::size_t k = 2; k < args.size(); ++k) {
        if (args[k] == "--trace") {
            trace = true;
        } else if (args[k] == "--steps" && k + 1 < args.size()) {
            std::string message;
            if (!parseSteps(args[++k], steps, message)) return usageError("--steps: " + message);
            // A flag, not steps.empty(), decides below, so a given list replaces the stored
            // solution whatever its length.
            haveSteps = true;
        } else if (args[k] == "--seed" && k + 1 < args.size()) {
            const std::string_view text = args[++k];
            if (!parseSeed(text, options.seed)) {
                return usageError("--seed: \"" + std::string(text) + "\" is not a number from 0 to 4294967295");
            }
        } else if (args[k] == "--max-steps" && k + 1 < args.size()) {
            const std::string_view text = args[++k];
            int n = 0;
            if (!parseNumber(text, n) || n < 1) {
                return usageError("--max-steps: \"" + std::string(text) + "\" is not a positive number");
            }
            options.maxSteps = n;
        } else if (args[k] == "--rewind" && k + 1 < args.size()) {
            const std::string_view text = args[++k];
            const std::size_t colon = text.find(':');
            HeadlessRewind r;
            // The missing colon is tested first because the substr calls rely on its position.
            // "5:2" and "5:0" pass, "2:2" fails, and since TO is at least 0, AFTER is at least 1.
            if (colon == std::string_view::npos || !parseNumber(text.substr(0, colon), r.after) ||
                !parseNumber(text.substr(colon + 1), r.to) || r.to < 0 || r.to >= r.after) {
                return usageError("--rewind: \"" + std::string(text) + "\" is not AFTER:TO with TO below AFTER");
            }
            // After a rewind to step TO, the next one must lie beyond that step: following "10:4",
            // "5:1" is accepted and "4:1" is refused. Only the previous rewind needs checking.
            if (!rewinds.empty() && r.after <= rewinds.back().to) {
                return usageError("--rewind: \"" + std::string(text) + "\" comes after a rewind that goes back past it");
            }
            rewinds.push_back(r);
        } else {
            return usageError(usage);
        }
    }
    RoomFile file;
    int number = 0;
    RoomRecord record;
    if (!readPlayableRoom(std::string(args[0]), args[1], file, number, record)) return 1;
    if (!haveSteps) steps = storedSolutionSteps(record);
    // Has to wait until the room is read, because it needs the room data. rewinds is moved from
    // and must not be used after this.
    if (!rewinds.empty()) addHeadlessRewinds(options, std::move(rewinds), record.roomData());
    if (trace) {
        // The view need not end in a null character, so it is written by length and the newline is
        // added separately.
        options.trace = [](std::string_view line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        };
    }
    const HeadlessOutcome outcome = play(record, steps, options);
    std::printf("%s\n", outcomeJson(outcome).c_str());
    return outcome.result == HeadlessResult::solved ? 0 : 1;
}

namespace {

// The golden form of room number's replay as it plays now; played holds the
// marks of that replay, or is null when the room cannot be played.
GoldenRoom goldenOf(int number, const RoomRecord& record, const GoldenRecorder* played) {
    GoldenRoom room;
    room.number = number;
    room.name = printableName(record);
    room.check = record.roomData().storedCheck();
    // The bytes a replay reads: the used part of the solution field.
    room.solutionLength = record.solutionLength();
    // The stored length may be negative or larger than the field. It is clamped for hashing only,
    // -3 to 0 and anything too long to kSolutionDataSize, while room.solutionLength keeps the raw
    // value.
    const std::size_t used = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, room.solutionLength)), kSolutionDataSize);
    room.solutionHash = goldenBytesHash(record.solutionData().data(), used);
    room.playable = played != nullptr;
    // An unplayable room still gets an entry with its name, check and solution hash; steps,
    // finalHash and marks keep their defaults.
    if (!played) return room;
    room.steps = played->steps();
    room.finalHash = played->finalHash();
    room.marks = played->marks();
    return room;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& message) {
    const ReplaceFileResult result = replaceFile(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!result.ok) message = replaceFailureText(result);
    return result.ok;
}

}  // namespace

int cmdVerify(Args args) {
    const char* usage = "usage: verify FILE [--golden GOLDEN | --write-golden GOLDEN]";
    if (args.empty()) return usageError(usage);
    std::string goldenPath;
    bool writeGolden = false;
    for (std::size_t k = 1; k < args.size(); ++k) {
        // Requiring an empty goldenPath refuses a second golden option, so --golden and
        // --write-golden cannot be combined.
        if ((args[k] == "--golden" || args[k] == "--write-golden") && k + 1 < args.size() && goldenPath.empty()) {
            writeGolden = args[k] == "--write-golden";
            goldenPath = std::string(args[++k]);
        } else {
            return usageError(usage);
        }
    }
    std::map<int, GoldenRoom> golden;
    // The golden file is read and parsed before any replay, so a bad one ends the command at once.
    if (!goldenPath.empty() && !writeGolden) {
        std::string text;
        std::string message;
        if (!readTextFile(goldenPath, text, message)) return fail(message);
        if (!parseGolden(text, golden, message)) return fail(goldenPath + ": " + message);
    }
    RoomFile file;
    if (!openForReading(file, std::string(args[0]))) return 1;
    bool allSolved = true;
    std::vector<std::string> differences;
    std::string goldenText =
        "# Golden replays of " + std::filesystem::path(args[0]).filename().string() +
        ", written by zembrilote-rooms verify --write-golden.\n"
        "# One line per room with a stored solution; marks hold four hex digits per step.\n";
    int compared = 0;
    for (int number = 1; number <= file.recordCount(); ++number) {
        RoomRecord record;
        file.readRecord(number - 1, record);
        // A skipped room leaves its golden entry in the map, so a room that has lost its solution
        // is reported as removed at the end.
        if (record.solutionLength() <= 0) continue;
        const std::string name = printableName(record);
        std::string why;
        const bool playable = roomPlayable(record.roomData(), why);
        const std::vector<std::uint8_t> steps = storedSolutionSteps(record);
        // One replay serves the check and the golden marks.
        HeadlessOutcome outcome;
        GoldenRecorder recorder;
        if (playable) {
            std::string lastLine;
            HeadlessOptions options;
            if (!goldenPath.empty()) {
                // The observer passes the World to the recorder together with the latest trace
                // line. lastLine and recorder are captured by reference, so both must outlive the
                // play call below.
                options.trace = [&lastLine](std::string_view line) { lastLine.assign(line); };
                options.observe = [&](const World& w) { recorder.step(w, lastLine); };
            }
            outcome = play(record, steps, options);
        }
        if (!goldenPath.empty()) {
            // Done before the unplayable case leaves the loop, so such rooms are written and
            // compared too.
            const GoldenRoom now = goldenOf(number, record, playable ? &recorder : nullptr);
            goldenText += formatGoldenRoom(now) + "\n";
            if (!writeGolden) {
                const auto found = golden.find(number);
                if (found == golden.end()) {
                    differences.push_back("room " + std::to_string(number) + " \"" + name + "\": added");
                } else {
                    for (std::string& d : compareGoldenRoom(found->second, now)) differences.push_back(std::move(d));
                    // Erasing matched entries leaves only rooms that were not replayed. It must
                    // follow the comparison, which still reads found->second.
                    golden.erase(found);
                    ++compared;
                }
            }
        }
        if (!playable) {
            std::printf("room %d \"%s\": not solved: %s\n", number, name.c_str(), why.c_str());
            allSolved = false;
            continue;
        }
        if (outcome.result == HeadlessResult::solved) {
            std::printf("room %d \"%s\": solved in %d steps\n", number, name.c_str(), outcome.steps);
        } else {
            std::printf("room %d \"%s\": not solved: %s after %d steps, %d of %zu entries taken\n", number,
                        name.c_str(), std::string(resultName(outcome.result)).c_str(), outcome.steps,
                        outcome.entries, steps.size());
            allSolved = false;
        }
    }
    // The file is written even when some rooms were not solved; the status is then still 1 because
    // of allSolved.
    if (writeGolden) {
        std::string message;
        if (!writeTextFile(goldenPath, goldenText, message)) return fail(message);
        std::printf("golden: wrote %s\n", goldenPath.c_str());
    } else if (!goldenPath.empty()) {
        // Whatever is left in the map had no stored solution to match in this file.
        for (const auto& [number, room] : golden) {
            differences.push_back("room " + std::to_string(number) + " \"" + room.name + "\": removed");
        }
        for (const std::string& d : differences) std::printf("golden: %s\n", d.c_str());
        if (differences.empty()) std::printf("golden: all %d replays match %s\n", compared, goldenPath.c_str());
    }
    // Without --golden, differences stays empty and only allSolved decides.
    return allSolved && differences.empty() ? 0 : 1;
}

}  // namespace zem::rooms
