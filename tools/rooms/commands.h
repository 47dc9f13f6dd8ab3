// The commands of zembrilote-rooms. Each lives in its own file and is listed
// once in the table in main.cpp. A command gets the arguments after its name
// and returns the exit code (0 good, 1 bad input or a fault found).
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

}  // namespace zem::rooms
