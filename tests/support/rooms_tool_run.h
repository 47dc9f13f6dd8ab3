// Running zembrilote-rooms from the build folder as a program, as its users do.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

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

// The tool running while the test watches it: started with args (no shell),
// its output read through pipes.
class RunningTool {
public:
    explicit RunningTool(const std::vector<std::string>& args);
    ~RunningTool();  // kills it when it still runs
    RunningTool(const RunningTool&) = delete;
    RunningTool& operator=(const RunningTool&) = delete;

    // Reads on until standard error holds text; false when the tool ended or
    // the seconds passed first.
    bool waitForError(const std::string& text, double seconds);
    void signal(int number);
    // Waits for the end; peakKb: the most memory it held (resident, in KB).
    ToolRun finish(long& peakKb);

private:
    bool readSome(int timeoutMs);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    ToolRun run_;
};

}  // namespace zem::testing
