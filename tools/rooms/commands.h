// The commands of zembrilote-rooms. Each lives in its own file and is listed
// once in the table in main.cpp. A command gets the arguments after its name
// and returns the exit code: 0 good, 1 (fail) a file that cannot be used or a
// fault found in it, 2 (usageError) arguments that are wrong in themselves.
#pragma once

#include <span>
#include <string_view>

namespace zem::rooms {

using Args = std::span<const std::string_view>;

int cmdBuild(Args args);
int cmdList(Args args);
int cmdShow(Args args);
int cmdCheck(Args args);
int cmdRender(Args args);
int cmdPlay(Args args);
int cmdVerify(Args args);
int cmdSolve(Args args);
int cmdProbe(Args args);

}  // namespace zem::rooms
