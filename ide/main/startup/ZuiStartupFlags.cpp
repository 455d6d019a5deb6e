#include "ZuiStartupFlags.h"

std::atomic<bool> GuiModeFlag{false};
std::atomic<bool> NoMessageBoxFlag{false};
std::atomic<bool> NormalEndMarker{true};
std::atomic<bool> BatchModeFlag{false};

bool DialogsAllowed() { return GuiModeFlag && !NoMessageBoxFlag && !BatchModeFlag; }
