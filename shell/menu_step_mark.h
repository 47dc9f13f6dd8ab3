// The Step Sound check mark as the game has it: the Control menu's item,
// read from the platform at every step-sound request.
#pragma once

#include "shell/menu_items.h"
#include "shell/platform.h"
#include "sound/sounds.h"

namespace zem {

class MenuStepSoundMark : public StepSoundMark {
public:
    explicit MenuStepSoundMark(const Platform& platform) : platform_(platform) {}
    bool isChecked() const override { return platform_.menuChecked(MenuItem::StepSound); }

private:
    const Platform& platform_;
};

}  // namespace zem
