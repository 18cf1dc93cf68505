#pragma once

#include "FrameSlots.h"
#include "platform/animation/AnimationWriter.h"
#include "platform/graphics/TBitmap.h"

#include <string>
#include <vector>

class TCSpinEdit;

// The frames the preview shows for the ticked slots, one for each, in slot
// order from 1: FrameSize × FrameSize, composed as the preview composes them
// but on bitmaps of their own, so the preview and its buffer stay as they
// are.
std::vector<TBitmap> ComposeTickedFrames(const FrameSlots& slots);

// True when at least one slot is ticked, so there is something to save.
bool AnySlotTicked(const FrameSlots& slots);

// The format a name chosen in the save dialog asks for: a ".gif" or ".webp"
// extension (in any case) decides; any other name is written in the format
// of the filter the dialog showed (filterIndex 1 GIF, 2 WebP, as the form's
// save filter lists them).
AnimationFormat AnimationFormatFor(const std::string& fileName, int filterIndex);

// Writes the ticked slots' frames to path as an animation whose frames last
// the interval field's value. Reads only: slots, ticks, the field and
// playback stay as they were, also when it throws the writer's error.
// Nothing ticked writes nothing.
void SaveTickedAnimation(const FrameSlots& slots, TCSpinEdit& interval, const std::string& path,
                         AnimationFormat format);
