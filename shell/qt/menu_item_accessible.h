// The menus' check items as assistive technology sees them: a checkable item
// is a check box and an item of an exclusive group (Speed) a radio button,
// each with its checked state, where Qt would give a plain menu item. An
// action marks itself a radio item with the property "radioItem".
#pragma once

namespace zem {

// Installs, once, the factory that gives checkable menu actions their role.
void installMenuItemAccessibility();

}  // namespace zem
