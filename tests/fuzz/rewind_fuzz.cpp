// Rewinds in rooms made from the input: the room is played from a command
// stream once without and once with rewinds (where and how far from the
// input too), and the trace of the rewound play, less the lines of the
// steps taken back, must be the plain play's, line for line, outcome and all.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "playfield/room_record.h"
#include "playfield/solution_packing.h"
#include "rewind/headless_rewinds.h"
#include "rules/headless_player.h"
#include "tests/fuzz/fuzzed_room.h"
#include "world/world.h"

namespace {

using namespace zem;

constexpr std::uint8_t kCommands[] = {kStepLeft, kStepRight, kStepUp, kStepDown, kStepThrow, kStepNone};
constexpr int kMaxPlaySteps = 400;

int stepOf(const std::string& line) { return std::atoi(line.c_str() + 8); }  // {"step":N,...

std::vector<std::string> play(World& w, const RoomData& room, const std::vector<std::uint8_t>& steps,
                              std::vector<HeadlessRewind> rewinds) {
    std::vector<std::string> trace;
    HeadlessOptions options;
    options.maxSteps = kMaxPlaySteps;
    options.trace = [&trace](std::string_view text) {
        std::string line(text);
        if (line.rfind("{\"rewind\"", 0) == 0) {
            const int to = std::atoi(line.c_str() + line.find("\"to\":") + 5);
            while (!trace.empty() && stepOf(trace.back()) > to) trace.pop_back();
        } else {
            trace.push_back(std::move(line));
        }
    };
    // Small rings, so that they wrap and some rewinds reach past them.
    if (!rewinds.empty()) addHeadlessRewinds(options, std::move(rewinds), room, RewindLimits{8, 32});
    w = World{};
    trace.push_back(outcomeJson(playHeadless(w, room, steps, options)));
    return trace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider in(bytes, size);
    const RoomData room = testing::fuzzedRoom(in);
    std::vector<HeadlessRewind> rewinds(in.ConsumeIntegralInRange<std::size_t>(1, 6));
    for (HeadlessRewind& r : rewinds) {
        r.after = in.ConsumeIntegralInRange(1, kMaxPlaySteps);
        r.to = std::max(0, r.after - in.ConsumeIntegralInRange(1, 120));
    }
    std::sort(rewinds.begin(), rewinds.end(), [](const HeadlessRewind& a, const HeadlessRewind& b) { return a.after < b.after; });
    std::vector<std::uint8_t> steps;
    while (in.remaining_bytes() > 0 && steps.size() < static_cast<std::size_t>(kMaxPlaySteps)) {
        steps.push_back(kCommands[in.ConsumeIntegral<std::uint8_t>() % sizeof kCommands]);
    }

    static auto world = std::make_unique<World>();
    const std::vector<std::string> plain = play(*world, room, steps, {});
    const std::vector<std::string> rewound = play(*world, room, steps, rewinds);
    if (rewound != plain) {
        std::size_t k = 0;
        while (k < plain.size() && k < rewound.size() && plain[k] == rewound[k]) ++k;
        std::fprintf(stderr, "the rewound play differs at line %zu of %zu:\n  %s\n  %s\n", k + 1, plain.size(),
                     k < plain.size() ? plain[k].c_str() : "(none)", k < rewound.size() ? rewound[k].c_str() : "(none)");
        std::abort();
    }
    return 0;
}
