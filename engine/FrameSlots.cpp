/*
 * Paints, loads and resets the slot pictures and reads which slots are ticked. A mouse press
 * passes through SlotMouseDown to LoadSlot or ResetSlot; both refuse while the timer is enabled,
 * and their result tells the caller whether the picture changed.
 */
#include "FrameSlots.h"

#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TOpenDialog.h"
#include "platform/controls/TTimer.h"

namespace {

void DrawPlaceholder(TCanvas& canvas, TImage& placeholder) {
    canvas.Draw(0, 0, placeholder.Picture().Bitmap());
}

} // namespace

void PaintPlaceholderIntoSlots(const FrameSlots& slots, TImage& placeholder) {
    for (TImage* image : slots.Images) {
        DrawPlaceholder(image->Canvas(), placeholder);
    }
}

bool SlotMouseDown(TImage& slot, TMouseButton button, const TTimer& timer, TOpenDialog& dialog,
                   TImage& placeholder) {
    switch (button) {
    case TMouseButton::mbLeft:
        return LoadSlot(slot, timer, dialog);
    case TMouseButton::mbRight:
        return ResetSlot(slot, timer, placeholder);
    case TMouseButton::mbMiddle:
        break;
    }
    return false;
}

bool LoadSlot(TImage& slot, const TTimer& timer, TOpenDialog& dialog) {
    if (timer.Enabled()) {
        return false; // the picture must not change under the playing animation
    }
    // A cancelled dialog ends here, before the slot's picture is touched.
    if (!dialog.Execute()) {
        return false;
    }
    slot.Picture().LoadFromFile(dialog.FileName());
    return true;
}

bool ResetSlot(TImage& slot, const TTimer& timer, TImage& placeholder) {
    if (timer.Enabled()) {
        return false;
    }
    DrawPlaceholder(slot.Picture().Bitmap().Canvas(), placeholder);
    return true;
}

bool SlotEnabled(const FrameSlots& slots, int slotNo) {
    // The check must precede the cast: slot 0, FrameNo's value before the start, would give -1 and
    // so a huge index. Slot 8 reads CheckBoxes[7].
    if (slotNo < 1 || slotNo > SlotCount) {
        return false;
    }
    return slots.CheckBoxes[static_cast<std::size_t>(slotNo - 1)]->Checked();
}
