// Qt keys as the classic virtual-key codes the game's key table is written
// in. The keypad maps to its digit codes with NumLock on or off, so a NumLock
// change while a key is held cannot leave it stuck.
#pragma once

#include <Qt>

namespace zem {

// vk::kOther for a key the game has no code of its own for; 0 for none.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace zem
