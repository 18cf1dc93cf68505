#pragma once

#include "engine/FrameSlots.h"
#include "platform/controls/TEvents.h"

#include <exception>
#include <functional>
#include <string>

class TImage;
class TTimer;

// The slots take dropped files only while the timer is off: the pictures
// must not change under the playing animation.
bool SlotsTakeDrop(const TTimer& timer);

// Where each failure of a drop is shown: the standard error report.
using DropErrorReport = std::function<void(const std::exception_ptr& error)>;

// Told of each file of a drop that loaded, with the slot it went to.
using DropLoadReport = std::function<void(const TImage& slot, const std::string& fileName)>;

// Files dropped onto the slot image target: the first loads into its slot,
// the next into the slot after it, and so on up to slot 8; the rest are
// ignored. Each file loads as the dialog's confirmed file does. A file that
// fails, or one that is not on this computer, leaves its slot as it was and
// goes to report; the drop then goes on with the next file. Each file that
// loads goes to loaded, when given. Nothing changes while the timer is
// enabled, and the dialog's file name never does.
void DropFilesOntoSlot(const FrameSlots& slots, const TImage& target, const DraggedFiles& files,
                       const TTimer& timer, const DropErrorReport& report,
                       const DropLoadReport& loaded = {});
