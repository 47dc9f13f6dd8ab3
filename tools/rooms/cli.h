// The room tool's command line: the table entry of a command, and the entry
// point that answers --help, --version and help COMMAND from the table and
// runs the command named. Exit codes: 0 done, 1 a fault found in a file (or a
// file that cannot be read or written), 2 the command line itself is wrong.
#pragma once

#include <span>
#include <string_view>

#include "tools/rooms/commands.h"

namespace zem::rooms {

struct Command {
    std::string_view name;
    int (*run)(Args);
    std::string_view synopsis;  // as typed after the program name
    std::string_view summary;   // one line for the list of commands
    std::string_view details;   // the rest of help COMMAND; may be empty
};

int runCommandLine(std::span<const Command> commands, int argc, char** argv);

}  // namespace zem::rooms
