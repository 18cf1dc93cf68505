#include "FileDrop.h"

#include "platform/controls/TImage.h"
#include "platform/controls/TTimer.h"
#include "platform/graphics/Exception.h"

#include <algorithm>

namespace {

// The load of the dialog's confirmed name: the extension picks the kind of
// picture, and a failure throws and keeps the old picture.
void LoadDroppedFile(TImage& slot, const DraggedFile& file) {
    if (!file.Local) {
        throw Exception(FormatMessage("Cannot open remote file %s", file.Name));
    }
    slot.Picture().LoadFromFile(file.Name);
}

} // namespace

bool SlotsTakeDrop(const TTimer& timer) {
    return !timer.Enabled();
}

void DropFilesOntoSlot(const FrameSlots& slots, const TImage& target, const DraggedFiles& files,
                       const TTimer& timer, const DropErrorReport& report,
                       const DropLoadReport& loaded) {
    auto slot = std::find(slots.Images.begin(), slots.Images.end(), &target);
    for (const DraggedFile& file : files) {
        // Asked for each file: an earlier file's message box runs the loop.
        if (slot == slots.Images.end() || !SlotsTakeDrop(timer)) {
            return;
        }
        bool done = false;
        try {
            LoadDroppedFile(**slot, file);
            done = true;
        } catch (...) {
            report(std::current_exception());
        }
        if (done && loaded) {
            loaded(**slot, file.Name);
        }
        ++slot;
    }
}
