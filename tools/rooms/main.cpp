// zembrilote-rooms: builds, lists, shows, checks, draws and plays room files
// headless. This file holds the table of commands; cli.cpp answers --help,
// --version and help COMMAND from it.
#include <span>

#include "tools/rooms/cli.h"
#include "tools/rooms/commands.h"

namespace {

using namespace zem::rooms;

// Add a command here: its name, its function, its synopsis, one line on what
// it does and, for help COMMAND, what its options mean.
constexpr Command kCommands[] = {
    {"build", cmdBuild, "build SOURCE... -o FILE", "write a room file from room sources",
     "Builds every room of the sources, in the order given, into FILE. Nothing\n"
     "is written unless every source is sound; an old FILE stays as it was.\n"},
    {"list", cmdList, "list FILE", "one line per room",
     "Prints number, name, bonus, pattern, objects, stored solution steps and\n"
     "whether the check value holds, one room a line. Exit status 1 when a\n"
     "check value fails or the file ends in a partial record.\n"},
    {"show", cmdShow, "show FILE N", "room N as room source text",
     "Prints room N as room source. What a record holds that the source cannot\n"
     "carry is said on standard error, so show then build gives the same bytes\n"
     "back whenever nothing is said.\n"},
    {"check", cmdCheck, "check FILE", "every fault of every record",
     "Prints every fault of every room (players, target, objects reaching past\n"
     "the edge, check values, a partial last record) and what spoils its\n"
     "picture (anything but empty cells and plain walls under the status\n"
     "fields, a blob set into earth). Exit status 1 when there is any.\n"},
    {"render", cmdRender, "render FILE N -o OUT.png [--scale S] [--step K]", "room N as the window shows it",
     "Draws room N with the game's own display code into a PNG.\n"
     "  --scale S     1, 1.25, 1.5 or 2 (the window's enlargements; default 1),\n"
     "                or 3 or 4 (whole-number zooms, every pixel a block)\n"
     "  --step K      after step K of the stored solution (default: at its start)\n"
     "  --pictures D  the pictures from folder D instead of the built ones\n"
     "render --title -o OUT.png [--scale S] draws the title picture instead.\n"},
    {"play", cmdPlay, "play FILE N [--steps STEPS] [--seed S] [--max-steps K] [--rewind AFTER:TO]... [--trace]",
     "play room N headless",
     "Plays room N through the game's step function as Show Solution does and\n"
     "prints the outcome as one JSON line. Exit status 0 only when solved.\n"
     "  --steps STEPS  these steps (solution: notation) instead of the stored ones\n"
     "  --seed S       start with random seed S, 0 to 4294967295 (default 1, as\n"
     "                 Show Solution)"
     "  --max-steps K  stop after K steps (default 20000)\n"
     "  --rewind AFTER:TO  after step AFTER go back to the state after step TO\n"
     "                 and play on (as Backspace does in the game); repeatable\n"
     "  --trace        one JSON line per step before the outcome\n"},
    {"verify", cmdVerify, "verify FILE [--golden GOLDEN | --write-golden GOLDEN]", "play every stored solution",
     "Plays the stored solution of every room that has one. Exit status 1 when\n"
     "one does not solve its room.\n"
     "  --write-golden GOLDEN  also record every replay step by step into GOLDEN\n"
     "  --golden GOLDEN        also check every replay against GOLDEN, naming the\n"
     "                         first step that differs; exit status 1 on any change\n"},
    {"solve", cmdSolve,
     "solve FILE N [--seed S] [--from STEPS] [--max-seconds S] [--max-entries K] [--threads T] [--max-memory MB]"
     " [--max-width W]",
     "a shortest solution of room N",
     "Searches for the solution of room N with the fewest entries, played as\n"
     "play replays one (seed 1 unless --seed): an entry (H J K L, T or N) each time the\n"
     "Zembrilote stands in a cell, breadth first. A room too big to search\n"
     "whole is first searched keeping only the 4000 most promising states a\n"
     "depth, then four times as many each time for a shorter solution, up to\n"
     "W (each with its share of the time left), then whole, which proves the\n"
     "best found shortest if it fits. Standard error says whether the\n"
     "solution is proven shortest, and shows progress about once a second.\n"
     "The last line of output is\n"
     "  {\"result\":\"solved\"|\"none\"|\"gave-up\",\"entries\":E,\"steps\":S,\n"
     "   \"states\":N,\"seconds\":T,\"solution\":\"STEPS\"}\n"
     "and play FILE N --steps STEPS replays the solve. \"none\" is a proof: every\n"
     "state reachable was explored and none solves the room (or none within K\n"
     "entries); \"gave-up\": the time or memory ran out first, or a state was\n"
     "cut off. Exit status 0 only when solved. Ctrl+C (SIGINT) or SIGTERM\n"
     "ends the search with its outcome line: the best solution found so far,\n"
     "if any.\n"
     "  --seed S          start with random seed S (default 1); replay with\n"
     "                    play --seed S\n"
     "  --from STEPS      search from the state after STEPS, played as play\n"
     "                    plays them; the solution is the entries from there\n"
     "                    on: play FILE N --steps \"STEPS SOLUTION\" replays it,\n"
     "                    and \"none\" proves the opening STEPS lost\n"
     "  --max-seconds S   stop after S seconds (default 60)\n"
     "  --max-entries K   search solutions of up to K entries (default 10000)\n"
     "  --threads T       T threads (default one per processor, at most 8;\n"
     "                    more than 64 are taken as 64); the answer is the\n"
     "                    same on any number unless the time limit cuts a\n"
     "                    search short\n"
     "  --max-memory MB   the most memory the search takes, its threads'\n"
     "                    buffers included (default 2048)\n"
     "  --max-width W     the most states a narrowed search keeps a depth\n"
     "                    (default 256000); 0: only the whole search\n"},
    {"probe", cmdProbe,
     "probe FILE [N] [--budget S] [--max-width W] [--max-memory MB] [--naive-only] [--tutorials K] [--threads T]"
     " [--seed S] [--seeds K] [--naive-seeds K] [--segments 2|3] [--dead-ends K] [--state-budget S]",
     "what a designer must know before shipping a room",
     "For every room (or room N): whether its stored solution solves it, and\n"
     "on how many of the seeds S to S + K - 1 where monsters draw from the\n"
     "seed (\"rests on luck\" under 95 %); the shortest solution solve finds\n"
     "in S seconds, flagged as a possible shortcut when it has under three\n"
     "quarters of the stored entries; and naive play: each of H J K L T N held\n"
     "alone, every string of two held segments (the first 1 to 40 entries),\n"
     "of three (the first two 1 to 60 entries each), the same as one or two\n"
     "after a wait of 1 to 40 entries (two segments after 5, 10 and 20), and\n"
     "200 random strings of 2 to 4 segments; the last segment of a string is\n"
     "held for 600 steps. Where monsters draw from the seed, every string is\n"
     "played on the first seeds of the sweep. A room falls to naive play when\n"
     "a held string solves on more than 2 % of them (on one seed: at all) or\n"
     "one random play in 50 does. Dead ends: the states the natural openings\n"
     "reach (a key held 1 to 20 entries, then another, each followed by a\n"
     "throw while something is carried), the Zembrilote alive; those not shown\n"
     "winnable by playing on into the stored solution are searched whole, the\n"
     "openings that end in a throw first, up to K a room: \"none\" proves the\n"
     "opening lost (\"dead end\"), a search cut short leaves it unknown. Each\n"
     "room gets a verdict line, then its findings. Exit status 1 when a room\n"
     "past the tutorials is flagged.\n"
     "  --budget S       solver seconds a room (default 10)\n"
     "  --max-width W    the most states a depth of the solver keeps (default 20000)\n"
     "  --max-memory MB  the solver's memory (default 2048)\n"
     "  --naive-only     no solver, no dead ends: the stored solution, its seeds and\n"
     "                   naive play only\n"
     "  --tutorials K    rooms 1 to K may fall to naive play (default 4)\n"
     "  --threads T      threads (default one per processor, at most 8)\n"
     "  --seed S         the seed the stored solution and the solver play, and\n"
     "                   the sweeps start from (default 1)\n"
     "  --seeds K        seeds the stored solution is played on (default 100)\n"
     "  --naive-seeds K  of them, the first K naive play is played on (default 5)\n"
     "  --segments 2|3   the most held segments of a naive string (default 3)\n"
     "  --dead-ends K    states searched for dead ends a room (default 4; 0: none)\n"
     "  --state-budget S solver seconds for one of them (default 60)\n"},
};

}  // namespace

// Control goes straight to runCommandLine, and what it returns becomes the exit status of the
// process. A command is known by its row in kCommands alone: name, function, synopsis, one-line
// summary and help text, in that order. The table is constexpr at namespace scope, so it outlives
// the call and its rows can be referred to without copying. The limits and defaults quoted in the
// help, such as 20000 steps for play or 60 seconds for solve, are plain text and not taken from
// the constants of the commands, so a change of a default has to be made in the row as well.
int main(int argc, char** argv) { return runCommandLine(kCommands, argc, argv); }
