// The lines of the probe's findings, as the room tool prints them.
#include "tools/rooms/probe_findings.h"

#include "playfield/room_source.h"

namespace zem::rooms {

std::string tallyLine(const char* way, const NaiveTally& t, int seeds) {
    if (seeds == 1) {
        std::string line = std::string("  ") + way + ": " + std::to_string(t.solved) + " of " + std::to_string(t.tried) +
                           (t.tried == 1 ? " string solves" : " strings solve");
        if (t.any()) line += ", e.g. " + formatSteps(t.example);
        return line;
    }
    std::string line = std::string("  ") + way + ": " + std::to_string(t.solved) + " of " + std::to_string(t.tried) +
                       (t.tried == 1 ? " play solves" : " plays solve");
    if (t.mostSeeds > 0) {
        line += "; the most seeds: " + formatSteps(t.most) + " (seed " + std::to_string(t.mostSeed) + ") on " +
                std::to_string(t.mostSeeds) + " of " + std::to_string(seeds);
    }
    return line;
}

namespace {

std::string openingList(const std::vector<std::vector<std::uint8_t>>& openings) {
    std::string list;
    for (const std::vector<std::uint8_t>& o : openings) list += (list.empty() ? "" : ", ") + formatSteps(o);
    return list;
}

}  // namespace

std::vector<std::string> deadEndLines(const DeadEndReport& r) {
    std::vector<std::string> lines;
    std::string line = "  dead ends: " + std::to_string(r.openings) + " openings, " + std::to_string(r.states) +
                       " states; " + std::to_string(r.playedOn + r.nearWon) + " shown winnable by playing on, " +
                       std::to_string(r.searched) + " searched (" + std::to_string(r.searchedWinnable) +
                       " winnable, " + std::to_string(r.lost.size()) + " lost, " + std::to_string(r.unknown.size()) +
                       " unknown)";
    if (r.below > 0) line += ", " + std::to_string(r.below) + " past a lost one";
    if (r.notSearched > 0) line += ", " + std::to_string(r.notSearched) + " not searched";
    lines.push_back(line);
    if (!r.lost.empty()) lines.push_back("  dead end: the room cannot be won after " + openingList(r.lost));
    if (!r.unknown.empty()) lines.push_back("  unknown: the search ran out of its budget after " + openingList(r.unknown));
    return lines;
}

namespace {

std::string percent(int part, int whole) { return std::to_string(whole > 0 ? part * 100 / whole : 0) + " %"; }

}  // namespace

std::string sweepLine(const SeedSweep& sweep) {
    if (!sweep.drawn) return "  seeds: no monster draws from the seed; every seed plays alike";
    std::string line = "  seeds: the stored solution solves on " + std::to_string(sweep.solved) + " of " +
                       std::to_string(sweep.played) + " seeds (" + percent(sweep.solved, sweep.played) + ")";
    if (!sweep.failing.empty()) {
        line += ", not on";
        for (std::size_t k = 0; k < sweep.failing.size(); ++k) line += (k ? ", " : " ") + std::to_string(sweep.failing[k]);
        if (static_cast<int>(sweep.failing.size()) < sweep.played - sweep.solved) line += ", ...";
    }
    if (!sweep.reliable()) line += "\n  rests on luck: under 95 % of the seeds";
    return line;
}

}  // namespace zem::rooms
