// Drawing code for the pictures that are easier to compute than to paint by
// hand: rolling rocks, iron blocks with a travelling glint, balloons,
// explosions and the soft gradients of the title.
#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace picturegen {

class Script;

// "generate NAME ARGS..." in a source file; throws std::runtime_error on bad arguments.
void generate(Script& script, Picture& picture, const std::vector<std::string>& args);

}  // namespace picturegen
