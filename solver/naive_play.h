// Naive play: what a player who does not think tries first. Keys held
// alone, every string of one or two held-key segments, the same after a
// wait at the start, and a sample of random strings of a few segments, each
// played from the room's start as a replay plays it. A room past the
// tutorials that falls to any of these is not worth a player's while.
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
    int randomStrings = 200;
    int randomSegments = 4;       // a random string has 2 to this many segments
    int randomLongest = 30;       // entries of a random segment but the last
    int threads = 0;              // 0: one per processor, at most 8
};

// One way of naive play: how many strings were played, how many solved, and
// the first that did (in the plan's order).
struct NaiveTally {
    int tried = 0;
    int solved = 0;
    std::vector<std::uint8_t> example;  // step codes, up to the solve

    bool any() const { return solved > 0; }
};

struct NaiveReport {
    NaiveTally heldAlone;    // each of H J K L T N held from the start
    NaiveTally twoSegments;  // X*a then Y held
    NaiveTally afterWait;    // N*w, then one key held or two segments
    NaiveTally random;

    // Held keys, one or two segments, with or without a wait: any solve.
    // Random strings: a share of at least one in fifty.
    bool falls() const;
};

// The random share that counts as noticeable: at least 1 in kRandomShare.
inline constexpr int kRandomShare = 50;

NaiveReport probeNaivePlay(const RoomData& data, const NaivePlan& plan);

// Several rooms at once, sharing the threads.
std::vector<NaiveReport> probeNaivePlay(const std::vector<const RoomData*>& rooms, const NaivePlan& plan);

}  // namespace zem
