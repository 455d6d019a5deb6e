#include "graphicswindow/ZuiEditMode.h"

ZuiEditMode::~ZuiEditMode() = default;
