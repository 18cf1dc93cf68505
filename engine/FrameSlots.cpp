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

void PaintPlaceholderIntoSlots(const TFrameSlots& slots, TImage& placeholder) {
    for (TImage* image : slots.Images) {
        DrawPlaceholder(image->Canvas(), placeholder);
    }
}

void SlotMouseDown(TImage& slot, TMouseButton button, const TTimer& timer, TOpenDialog& dialog,
                   TImage& placeholder) {
    if (timer.Enabled()) {
        return; // the picture must not change under the playing animation
    }
    switch (button) {
    case TMouseButton::mbLeft:
        if (dialog.Execute()) {
            slot.Picture().LoadFromFile(dialog.FileName());
        }
        break;
    case TMouseButton::mbRight:
        DrawPlaceholder(slot.Picture().Bitmap().Canvas(), placeholder);
        break;
    case TMouseButton::mbMiddle:
        break;
    }
}

bool SlotEnabled(const TFrameSlots& slots, int slotNo) {
    if (slotNo < 1 || slotNo > SlotCount) {
        return false;
    }
    return slots.CheckBoxes[static_cast<std::size_t>(slotNo - 1)]->Checked();
}
