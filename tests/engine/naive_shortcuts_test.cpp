// Naive play's shortcuts (shared prefixes, the memos of states met before,
// holds stopped once only shut-away monsters move) against every string
// played out from the room's start; and which monsters count as shut away.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "playfield/room_record.h"
#include "solver/entry_play.h"
#include "solver/monster_seal.h"
#include "solver/naive_play.h"
#include "solver/naive_tally.h"
#include "tests/engine/room_fixtures.h"
#include "world/world.h"

namespace zem {
namespace {

// Text put into a room from (column, row) on to the right.
struct Put {
    int column, row;
    std::string_view text;
};

// A walled room with its floor at row 27, objects standing on it, the target
// in it at targetColumn (none when 0), and the puts.
RoomData room(std::string_view objects, int targetColumn, std::initializer_list<Put> puts) {
    RoomData data = test::floorRoom(objects, targetColumn);
    for (const Put& p : puts) test::put(data, p.column, p.row, p.text);
    storeRoomCheck(data);
    return data;
}

// What plain replay finds for one way of naive play: plays, solves, and the
// most seeds one string solves on (strings told apart as the tally does).
struct Plain {
    long long tried = 0;
    long long solved = 0;
    int mostSeeds = 0;
};

class PlainReplay {
public:
    PlainReplay(const RoomData& data, const NaivePlan& plan) : data_(data), plan_(plan) {}

    // Every string of one, two or three held segments, each from the start on every seed.
    Plain held(int segments) {
        const int keys = kSearchEntryCount;
        return tally([&](const auto& one) {
            for (int x = 0; x < keys; ++x) {
                const std::uint8_t first = kSearchEntries[x];
                if (segments == 1) {
                    one({}, first);
                    continue;
                }
                const int longest = segments == 2 ? plan_.longestSegment : plan_.longestOfThree;
                for (int a = 1; a <= longest; ++a) {
                    const std::vector<std::uint8_t> xs(static_cast<std::size_t>(a), first);
                    for (int y = 0; y < keys; ++y) {
                        if (y == x) continue;
                        if (segments == 2) {
                            one(xs, kSearchEntries[y]);
                            continue;
                        }
                        for (int b = 1; b <= plan_.longestOfThree; ++b) {
                            std::vector<std::uint8_t> ys = xs;
                            ys.insert(ys.end(), static_cast<std::size_t>(b), kSearchEntries[y]);
                            for (int z = 0; z < keys; ++z) {
                                if (z != y) one(ys, kSearchEntries[z]);
                            }
                        }
                    }
                }
            }
        });
    }

    // After a wait: a key other than N held, and after the waits of
    // twoSegmentWaits every two segments too.
    Plain waited() {
        std::vector<int> waits;
        for (int w = 1; w <= plan_.longestWait; ++w) waits.push_back(w);
        for (const int w : plan_.twoSegmentWaits) {
            if (w > plan_.longestWait) waits.push_back(w);
        }
        return tally([&](const auto& one) {
            for (const int w : waits) {
                const bool two = std::find(plan_.twoSegmentWaits.begin(), plan_.twoSegmentWaits.end(), w) !=
                                 plan_.twoSegmentWaits.end();
                for (int x = 0; x + 1 < kSearchEntryCount; ++x) {
                    const std::vector<std::uint8_t> wait(static_cast<std::size_t>(w), kSearchEntries[5]);
                    one(wait, kSearchEntries[x]);
                    if (!two) continue;
                    for (int a = 1; a <= plan_.longestSegment; ++a) {
                        std::vector<std::uint8_t> xs = wait;
                        xs.insert(xs.end(), static_cast<std::size_t>(a), kSearchEntries[x]);
                        for (int y = 0; y < kSearchEntryCount; ++y) {
                            if (y != x) one(xs, kSearchEntries[y]);
                        }
                    }
                }
            }
        });
    }

private:
    // Plays the strings strings(one) names on every seed.
    template <class Strings>
    Plain tally(const Strings& strings) {
        Plain p;
        std::map<std::string, int> seeds;
        for (const std::uint32_t seed : plan_.seeds) {
            std::map<std::string, bool> thisSeed;
            auto one = [&](const std::vector<std::uint8_t>& prefix, std::uint8_t last) {
                std::vector<std::uint8_t> played;
                ++p.tried;
                if (!play(seed, prefix, last, played)) return;
                ++p.solved;
                thisSeed[naiveSolveOf(played).string] = true;
            };
            strings(one);
            for (const auto& [string, solved] : thisSeed) {
                if (solved) p.mostSeeds = std::max(p.mostSeeds, ++seeds[string]);
            }
        }
        return p;
    }

    // The prefix entry by entry, then last held for holdSteps steps; true when that solves.
    bool play(std::uint32_t seed, const std::vector<std::uint8_t>& prefix, std::uint8_t last,
              std::vector<std::uint8_t>& played) {
        int steps = 0;
        EntryEnd end = player_.start(data_, steps, seed);
        for (std::size_t k = 0; k < prefix.size() && end == EntryEnd::atRest; ++k) {
            played.push_back(prefix[k]);
            end = player_.play(prefix[k], steps);
        }
        for (int held = 0; held < plan_.holdSteps && end == EntryEnd::atRest;) {
            played.push_back(last);
            end = player_.play(last, held);
        }
        return end == EntryEnd::solved;
    }

    const RoomData& data_;
    const NaivePlan& plan_;
    EntryPlayer player_;
};

TEST(NaivePlay, ShortcutsGiveWhatPlayingEveryStringOutGives) {
    // The pot two cells from home beside the Zembrilote.
    constexpr std::string_view kPotBeside = "4....L.Q";
    const struct Case {
        const char* what;
        RoomData data;
    } cases[] = {
        // A snail boxed in far off: it draws at every step and changes
        // nothing, so holds that stand still are stopped early.
        {"a snail shut away", room(kPotBeside, 10, {{30, 3, "444"}, {30, 4, "4S4"}, {30, 5, "444"}})},
        // A crusher walks its corridor (rows 17 and 18) until it breaks the
        // rock the pot stands on: the pot drops onto the target below
        // whatever the Zembrilote does, sooner or later by the seed. No hold
        // may stop early.
        {"a crusher breaks the pot's rock",
         room("4L", 0,
              {{1, 14, "444444444444444444444444444444444444444444"},
               {1, 15, "4444444444444444444Q.444444444444444444444"},
               {1, 16, "4444444444444444444..444444444444444444444"},
               {1, 17, "4...W..............R.....................4"},
               {1, 18, "4........................................4"},
               {1, 19, "4444444444444444444A4444444444444444444444"}})},
        // The Zembrilote pushes the pot right along a low corridor towards a
        // hole over the target; a spider beyond it hunts the Zembrilote,
        // stands in the pot's way, and wanders off when it cannot get on.
        // While it stands there nothing else moves.
        {"a spider in the pot's way", room("4L.Q.........................V", 0,
                                           {{20, 27, ".."}, {20, 28, "A"},
                                                   {2, 2, "4444444444444444444444444444444444444444"},
                                                   {2, 3, "4444444444444444444444444444444444444444"},
                                                   {2, 4, "4444444444444444444444444444444444444444"},
                                                   {2, 5, "4444444444444444444444444444444444444444"},
                                                   {2, 6, "4444444444444444444444444444444444444444"},
                                                   {2, 7, "4444444444444444444444444444444444444444"},
                                                   {2, 8, "4444444444444444444444444444444444444444"},
                                                   {2, 9, "4444444444444444444444444444444444444444"},
                                                   {2, 10, "4444444444444444444444444444444444444444"},
                                                   {2, 11, "4444444444444444444444444444444444444444"},
                                                   {2, 12, "4444444444444444444444444444444444444444"},
                                                   {2, 13, "4444444444444444444444444444444444444444"},
                                                   {2, 14, "4444444444444444444444444444444444444444"},
                                                   {2, 15, "4444444444444444444444444444444444444444"},
                                                   {2, 16, "4444444444444444444444444444444444444444"},
                                                   {2, 17, "4444444444444444444444444444444444444444"},
                                                   {2, 18, "4444444444444444444444444444444444444444"},
                                                   {2, 19, "4444444444444444444444444444444444444444"},
                                                   {2, 20, "4444444444444444444444444444444444444444"},
                                                   {2, 21, "4444444444444444444444444444444444444444"},
                                                   {2, 22, "4444444444444444444444444444444444444444"},
                                                   {2, 23, "4444444444444444444444444444444444444444"},
                                                   {2, 24, "4444444444444444444444444444444444444444"}})},
        // A snail on the Zembrilote's floor: some strings are caught, some push the pot home first.
        {"a snail on the floor", test::floorRoom("4....L.Q...............S", 10)},
    };
    NaivePlan plan;
    plan.seeds = {1, 2, 3};
    plan.threads = 2;
    plan.holdSteps = 150;
    plan.longestSegment = 4;
    plan.longestOfThree = 3;
    plan.longestWait = 2;
    plan.twoSegmentWaits = {2};
    plan.randomStrings = 0;
    for (const Case& c : cases) {
        const NaiveReport r = probeNaivePlay(c.data, plan);
        ASSERT_EQ(r.seeds, 3) << c.what;
        PlainReplay plain(c.data, plan);
        const struct Way {
            const char* name;
            int segments;  // 0: after a wait
            const NaiveTally* tally;
        } ways[] = {{"held alone", 1, &r.heldAlone},
                    {"two segments", 2, &r.twoSegments},
                    {"three segments", 3, &r.threeSegments},
                    {"after a wait", 0, &r.afterWait}};
        for (const Way& way : ways) {
            const Plain p = way.segments == 0 ? plain.waited() : plain.held(way.segments);
            EXPECT_EQ(way.tally->tried, p.tried) << c.what << ", " << way.name;
            EXPECT_EQ(way.tally->solved, p.solved) << c.what << ", " << way.name;
            EXPECT_EQ(way.tally->mostSeeds, p.mostSeeds) << c.what << ", " << way.name;
        }
    }
}

// The room started and run to its first step at rest, on seed 1.
bool shutAway(const RoomData& data, std::uint8_t held) {
    EntryPlayer player;
    int steps = 0;
    EXPECT_EQ(player.start(data, steps), EntryEnd::atRest);
    MonsterSeal seal;
    return seal.shutAway(player.world(), held);
}

TEST(MonsterSeal, TellsMonstersThatCanReachNothingElse) {
    // A corridor at rows 10 and 11, columns 6 to 33, walled round but for
    // a gap in its floor at columns 20 and 21 (when shaft) down into the
    // room; what is in it put in at row 10 from column 6 on. The Zembrilote
    // stands on the room's floor unless it is in the corridor.
    auto corridor = [](std::string_view inside, bool shaft) {
        const bool onFloor = inside.find('L') == std::string_view::npos;
        return room(onFloor ? "4L" : "4", 0,
                    {{5, 9, "444444444444444444444444444444"},
                     {5, 10, "4............................4"},
                     {5, 11, "4............................4"},
                     {5, 12, shaft ? "444444444444444..4444444444444" : "444444444444444444444444444444"},
                     {6, 10, inside}});
    };
    const struct Case {
        const char* what;
        RoomData data;
        std::uint8_t held;
        bool shut;
    } cases[] = {
        {"a snail in a corridor of its own", corridor("S", false), 'L', true},
        {"an iron in its way only turns it", corridor("S.......Y", false), 'L', true},
        {"a rock in its way only stops a snail", corridor("S.......R", false), 'L', true},
        {"a crusher could break it", corridor("W.......R", false), 'L', false},
        {"an alien could push it", corridor("U.......R", false), 'L', false},
        {"the Zembrilote in its corridor", corridor("S.......L", false), 'N', false},
        // Going straight on and turning only where blocked, it passes the shaft by.
        {"a snail over a shaft it never turns into", corridor("S", true), 'L', true},
        // Blocked by each other over the shaft, one may turn down it.
        {"two snails over the shaft", corridor("S...........S", true), 'L', false},
        // An iron between them: neither can ever stand in the other's way.
        {"two snails kept apart over the shaft", corridor("S.......Y..........S", true), 'L', true},
        // A spider hunts the Zembrilote down the shaft.
        {"a spider over the shaft", corridor("V", true), 'L', false},
    };
    for (const Case& c : cases) EXPECT_EQ(shutAway(c.data, c.held), c.shut) << c.what;
}

}  // namespace
}  // namespace zem
