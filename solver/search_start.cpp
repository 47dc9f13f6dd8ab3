// The start of a search and the proof of its solution.
#include "solver/search_start.h"

#include <memory>

#include "rules/headless_player.h"
#include "world/world.h"

namespace zem {

EntryEnd SearchStart::startRoot(EntryPlayer& player, int& count) const {
    if (world) return player.startFrom(*world, count);
    EntryEnd end = player.start(data, count, seed);
    for (const std::uint8_t code : steps) {
        if (end != EntryEnd::atRest) break;
        end = player.play(code, count);
    }
    return end;
}

bool SearchStart::replays(const std::vector<std::uint8_t>& solution, int& count) const {
    if (world) {
        // No replay of play reaches a room in play: the entries from the
        // same start, through a player of their own.
        auto player = std::make_unique<EntryPlayer>();
        count = 0;
        EntryEnd end = player->startFrom(*world, count);
        for (const std::uint8_t code : solution) {
            if (end != EntryEnd::atRest) return false;
            end = player->play(code, count);
        }
        return end == EntryEnd::solved;
    }
    std::vector<std::uint8_t> all = steps;
    all.insert(all.end(), solution.begin(), solution.end());
    auto check = std::make_unique<World>();
    HeadlessOptions options;
    options.seed = seed;
    const HeadlessOutcome replay = playHeadless(*check, data, all, options);
    count = replay.steps;
    return replay.result == HeadlessResult::solved && replay.entries == static_cast<int>(all.size());
}

}  // namespace zem
