// Running zembrilote-rooms from the build folder as a program, as its users do.
#pragma once

#include <string>

#include "tests/support/scratch_folder.h"

namespace zem::testing {

struct ToolRun {
    int code = -1;  // the exit code, -1 when the tool did not exit
    std::string out;
    std::string err;
};

// Runs the tool with args (a shell command line); what it prints goes
// through files in folder.
ToolRun runRoomsTool(const std::string& args, const ScratchFolder& folder);

}  // namespace zem::testing
