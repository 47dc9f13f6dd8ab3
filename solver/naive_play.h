// Naive play: what a player who does not think tries first. Keys held
// alone, every string of one, two or three held-key segments, the same after
// a wait at the start, and a sample of random strings of a few segments, each
// played from the room's start as a replay plays it. Where monsters draw from
// the random seed, every string is played on each seed of a sample. A room
// past the tutorials that falls to any of these is not worth a player's
// while.
#pragma once

#include <cstdint>
#include <vector>

namespace zem {

struct RoomData;

struct NaivePlan {
    int holdSteps = 600;          // how long the last segment of a string is held: 30 s of play
    int longestSegment = 40;      // the first of two segments: 1 to this many entries
    int longestWait = 40;         // waits before a key held alone: 1 to this many entries
    std::vector<int> twoSegmentWaits{5, 10, 20};  // waits before two segments
    int segments = 3;             // the most held segments of a string (2: no three-segment strings)
    int longestOfThree = 60;      // the first two of three segments: 1 to this many entries each
    int randomStrings = 200;
    int randomSegments = 4;       // a random string has 2 to this many segments
    int randomLongest = 30;       // entries of a random segment but the last
    // The seeds every string is played on in a room whose monsters draw
    // from the seed; other rooms are played on the first alone.
    std::vector<std::uint32_t> seeds{1};
    int threads = 0;              // 0: one per processor, at most 8
};

// One way of naive play over the seeds played: how many plays (a string on
// a seed) there were, how many solved, the first that did (in the plan's
// order, seed by seed), and the string that solved on the most seeds.
struct NaiveTally {
    long long tried = 0;
    long long solved = 0;
    std::vector<std::uint8_t> example;  // step codes, up to the solve
    std::uint32_t exampleSeed = 0;
    // The string that solves on the most seeds, told by the entries up to
    // its solve on the first of them, and on how many it solves.
    std::vector<std::uint8_t> most;
    std::uint32_t mostSeed = 0;
    int mostSeeds = 0;

    bool any() const { return solved > 0; }
};

struct NaiveReport {
    int seeds = 1;             // the seeds every string was played on
    NaiveTally heldAlone;      // each of H J K L T N held from the start
    NaiveTally twoSegments;    // X*a then Y held
    NaiveTally threeSegments;  // X*a Y*b then Z held
    NaiveTally afterWait;      // N*w, then one key held or two segments
    NaiveTally random;

    // A held string (one, two or three segments, with or without a wait)
    // that solves on more than 2 % of the seeds; or random strings that
    // solve at least one play in fifty.
    bool falls() const;
};

// The random share that counts as noticeable: at least 1 in kRandomShare.
inline constexpr int kRandomShare = 50;
// A held string counts when it solves on more than 1 in kSeedShare of the seeds.
inline constexpr int kSeedShare = 50;

NaiveReport probeNaivePlay(const RoomData& data, const NaivePlan& plan);

// Several rooms at once, sharing the threads.
std::vector<NaiveReport> probeNaivePlay(const std::vector<const RoomData*>& rooms, const NaivePlan& plan);

}  // namespace zem
