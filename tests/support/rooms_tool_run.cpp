// Running zembrilote-rooms through the shell.
#include "tests/support/rooms_tool_run.h"

#include <sys/wait.h>

#include <cstdlib>

namespace zem::testing {

// Runs the tool in the shell and reads its two output streams back from files, which a second run
// in the same folder overwrites.
ToolRun runRoomsTool(const std::string& args, const ScratchFolder& folder) {
    const std::string out = folder.path("stdout.txt"), err = folder.path("stderr.txt");
    const std::string command =
        std::string(ZEMBRILOTE_BUILD_DIR) + "/tools/zembrilote-rooms " + args + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    ToolRun run;
    // std::system gives a wait status: on Linux, exit code 3 arrives as 768.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFileText(out);
    run.err = readFileText(err);
    return run;
}

}  // namespace zem::testing
