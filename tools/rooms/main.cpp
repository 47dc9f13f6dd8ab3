// zembrilote-rooms: builds, lists, shows and checks room files headless.
#include <cstdio>
#include <string_view>
#include <vector>

#include "tools/rooms/commands.h"

namespace {

using namespace zem::rooms;

struct Command {
    std::string_view name;
    int (*run)(Args);
    std::string_view usage;
};

// Add a command here: its name, its function, one line of usage.
constexpr Command kCommands[] = {
    {"build", cmdBuild, "build SOURCE... -o FILE   write a room file from room sources"},
    {"list", cmdList, "list FILE                 one line per room"},
    {"show", cmdShow, "show FILE N               room N as room source text"},
    {"check", cmdCheck, "check FILE                validate every record"},
    {"render", cmdRender, "render FILE N -o OUT.png [--scale 1|1.25|1.5|2] [--step K]  room N as the window shows it (--title: the title)"},
    {"play", cmdPlay, "play FILE N [--steps STEPS] [--max-steps K] [--trace]   play room N headless"},
    {"verify", cmdVerify, "verify FILE               play every stored solution"},
};

int usage() {
    std::fprintf(stderr, "usage: zembrilote-rooms COMMAND ...\n");
    for (const Command& c : kCommands) std::fprintf(stderr, "  %.*s\n", static_cast<int>(c.usage.size()), c.usage.data());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    const std::string_view name = argv[1];
    for (const Command& c : kCommands) {
        if (c.name == name) return c.run(args);
    }
    std::fprintf(stderr, "zembrilote-rooms: unknown command \"%s\"\n", argv[1]);
    return usage();
}
