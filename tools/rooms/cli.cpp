// The room tool's options and help; see cli.h.
#include "tools/rooms/cli.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "tools/rooms/tool_io.h"

#ifndef ZEMBRILOTE_VERSION
#error "ZEMBRILOTE_VERSION is set by the build"
#endif

namespace zem::rooms {

namespace {

// Turns the argument vector into one command call and an exit code. runCommandLine settles the
// help and version forms first, then looks the first word up in the caller's table and passes the
// remaining words to that entry's run function. The same table feeds the command list and the help
// for a single command, so a new entry shows up in both. Help that was asked for goes to stdout
// with status 0, while usage shown because of a mistake goes to stderr.
void print(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

void printUsage(std::FILE* to) {
    print(to,
          "usage: zembrilote-rooms COMMAND [ARGUMENT...]\n"
          "       zembrilote-rooms help COMMAND\n"
          "       zembrilote-rooms --help | --version\n");
}

void printHelp(std::span<const Command> commands) {
    printUsage(stdout);
    print(stdout, "\nBuilds, checks, draws and plays Zembrilote room files without a window.\n\nCommands:\n");
    // Short synopses share a column with their summary; long ones put it on
    // the next line, so the table stays readable at 80 columns.
    constexpr std::size_t column = 34;
    for (const Command& c : commands) {
        std::string line = "  " + std::string(c.synopsis);
        // The two spare characters keep a gap before the summary. A 10-character synopsis makes a
        // line of 12 and gets 22 spaces; a 30-character one makes 32 and still fits. At 31 the
        // test fails and the summary moves to a new line, so column - line.size() is never taken
        // when it would wrap below zero.
        line += line.size() + 2 <= column ? std::string(column - line.size(), ' ') : "\n" + std::string(column, ' ');
        line += std::string(c.summary) + "\n";
        print(stdout, line);
    }
    print(stdout,
          "\nRun \"zembrilote-rooms help COMMAND\" for a command's options.\n"
          "Exit status: 0 done, 1 a fault found in a file or a file that cannot be\n"
          "read or written, 2 a usage error.\n");
}

void printVersion() {
    // The version is joined by literal concatenation, so the macro has to expand to a quoted
    // string.
    print(stdout, "zembrilote-rooms (Zembrilote) " ZEMBRILOTE_VERSION "\n"
                  "Copyright (C) 2026 the Zembrilote developers\n"
                  "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                  "This is free software: you are free to change and redistribute it.\n"
                  "There is NO WARRANTY, to the extent permitted by law.\n");
}

// The summary gets its newline here, but details is printed as it stands and must bring its own.
void printCommandHelp(const Command& c) {
    print(stdout, "usage: zembrilote-rooms " + std::string(c.synopsis) + "\n\n");
    print(stdout, c.details.empty() ? std::string(c.summary) + "\n" : std::string(c.details));
}

const Command* find(std::span<const Command> commands, std::string_view name) {
    for (const Command& c : commands) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

int unknownCommand(std::string_view name) {
    usageError("unknown command \"" + std::string(name) + "\"");
    print(stderr, "Run \"zembrilote-rooms --help\" for the list of commands.\n");
    return kExitUsage;
}

}  // namespace

int runCommandLine(std::span<const Command> commands, int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return kExitUsage;
    }
    const std::string_view first = argv[1];
    // With argc at 2 both pointers are equal and args is empty; the check above keeps the range
    // from running backwards.
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    if (first == "--help" || first == "-h") {
        printHelp(commands);
        return 0;
    }
    if (first == "--version") {
        printVersion();
        return 0;
    }
    // Tested before the table is searched, so a table entry named "help" would never be reached.
    if (first == "help") {
        if (args.empty()) {
            printHelp(commands);
            return 0;
        }
        if (args.size() > 1) return usageError("usage: help COMMAND");
        const Command* c = find(commands, args[0]);
        if (!c) return unknownCommand(args[0]);
        printCommandHelp(*c);
        return 0;
    }
    const Command* c = find(commands, first);
    if (!c) {
        // An option where a command belongs is a usage error too.
        return unknownCommand(first);
    }
    // Only the first argument is looked at; a --help further along goes to the command like any
    // other word.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        printCommandHelp(*c);
        return 0;
    }
    int code = kExitFault;
    try {
        code = c->run(args);
    } catch (const std::bad_alloc&) {
        // Inputs are bounded, so this is a machine short of memory, not a
        // file: said as a fault, not an abort.
        return fail(std::string(c->name) + ": not enough memory");
    }
    if (code == kExitUsage) {
        print(stderr, "Run \"zembrilote-rooms help " + std::string(c->name) + "\" for its options.\n");
    }
    return code;
}

}  // namespace zem::rooms
