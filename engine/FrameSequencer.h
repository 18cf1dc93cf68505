#pragma once

#include "FrameSlots.h"

#include <cstdint>

class TCSpinEdit;
class TImage;
class TTimer;

// The slot the next tick looks at first (1..8 once started; 0 before).
extern std::int32_t FrameNo;
// Set during a tick once its scan has passed slot 8 without finding a slot.
extern bool Wrapped;
// The slot image the latest successful tick showed; not owned.
extern TImage* CurImage;

// What the sequencer plays with; the window owns all of it.
struct SequencerParts {
    FrameSlots Slots;
    TTimer* Timer = nullptr;
    TCSpinEdit* Interval = nullptr;
    TImage* Preview = nullptr;
};

// Period from the interval field, rewind to slot 1, enable the timer, lock the
// field. Pressed while playing, it only rewinds: the timer's phase stays.
void StartAnimation(const SequencerParts& sequencer);

// Disable the timer and unlock the field; frame, image and preview stay.
void StopAnimation(const SequencerParts& sequencer);

// One timer tick: show the first enabled slot from FrameNo on, cyclically,
// and move FrameNo past it; with no slot enabled, stop without drawing.
void AnimationTick(const SequencerParts& sequencer);
