#pragma once

#include "platform/controls/TEvents.h"

#include <array>

class TCheckBox;
class TImage;
class TOpenDialog;
class TTimer;

constexpr int SlotCount = 8;
constexpr int FrameSize = 70;

// The eight frame slots, numbered 1..8: slot N is Images[N - 1] with its
// enable box CheckBoxes[N - 1]. The window owns the components.
struct FrameSlots {
    std::array<TImage*, SlotCount> Images{};
    std::array<TCheckBox*, SlotCount> CheckBoxes{};
};

// Draws the placeholder at (0, 0) onto every slot, 1 to 8. A slot that has no
// picture yet gets a white bitmap of its own size first, which the
// placeholder then covers.
void PaintPlaceholderIntoSlots(const FrameSlots& slots, TImage& placeholder);

// A mouse press on a slot image: left loads the slot, right resets it,
// middle does nothing. True when the slot's picture changed.
bool SlotMouseDown(TImage& slot, TMouseButton button, const TTimer& timer, TOpenDialog& dialog,
                   TImage& placeholder);

// Loading a slot, refused while the timer is enabled (the animation plays):
// the dialog, then the chosen file is loaded into the slot; a failed load
// keeps the old picture and throws. True when a file was loaded; the dialog's
// FileName is then the file's name.
bool LoadSlot(TImage& slot, const TTimer& timer, TOpenDialog& dialog);

// Resetting a slot, refused likewise: the placeholder is drawn at (0, 0)
// over the slot's picture, which keeps its size. True when it was drawn.
bool ResetSlot(TImage& slot, const TTimer& timer, TImage& placeholder);

// True when slot slotNo (1..8) is ticked; no other number is ever enabled.
bool SlotEnabled(const FrameSlots& slots, int slotNo);
