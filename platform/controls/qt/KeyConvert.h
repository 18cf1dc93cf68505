#pragma once

#include "platform/controls/TEvents.h"

#include <Qt>

// The toolkit's key as a virtual key code: keypad Enter is Return, as on the
// main keys. 0 for a key without a code of its own (modifiers alone, dead
// keys, media keys).
TKeyCode KeyCodeOf(int qtKey);

// The modifier keys held, as shift flags.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers);
