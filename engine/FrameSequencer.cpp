/*
 * Plays the ticked slots in a loop, one per timer tick, keeping its place in globals between
 * ticks. StartAnimation goes back to slot 1 and locks the interval field; StopAnimation unlocks
 * it, also when a tick finds no slot enabled.
 */
#include "FrameSequencer.h"

#include "FrameCompositor.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TTimer.h"

std::int32_t FrameNo = 0;
bool Wrapped = false;
TImage* CurImage = nullptr;

namespace {

// Looks from FrameNo up to slot 8; on success FrameNo is the slot found.
bool ScanToLastSlot(const FrameSlots& slots) {
    while (FrameNo <= SlotCount) {
        if (SlotEnabled(slots, FrameNo)) {
            CurImage = slots.Images[static_cast<std::size_t>(FrameNo - 1)];
            return true;
        }
        ++FrameNo;
    }
    return false;
}

} // namespace

void StartAnimation(const SequencerParts& sequencer) {
    sequencer.Timer->SetInterval(sequencer.Interval->Value());
    FrameNo = 1;
    sequencer.Timer->SetEnabled(true);
    sequencer.Interval->SetEnabled(false);
}

void StopAnimation(const SequencerParts& sequencer) {
    sequencer.Timer->SetEnabled(false);
    sequencer.Interval->SetEnabled(true);
}

void AnimationTick(const SequencerParts& sequencer) {
    Wrapped = false;
    // At most two passes: FrameNo..8, then 1..8.
    while (!ScanToLastSlot(sequencer.Slots)) {
        // With only slot 3 ticked and FrameNo at 4, the first scan ends at 9, and the second
        // starts here and finds 3.
        FrameNo = 1;
        if (Wrapped) {
            StopAnimation(sequencer);
            return;
        }
        Wrapped = true;
    }
    ComposeAndShow(*CurImage, *sequencer.Preview);
    ++FrameNo;
    if (FrameNo > SlotCount) {
        FrameNo = 1;
    }
}
