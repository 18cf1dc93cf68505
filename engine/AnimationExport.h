#pragma once

#include "FrameSlots.h"
#include "platform/animation/AnimationWriter.h"
#include "platform/graphics/TBitmap.h"

#include <string>
#include <vector>

// The frames the preview shows for the ticked slots, one for each, in slot
// order from 1: FrameSize × FrameSize, composed as the preview composes them
// but on bitmaps of their own, so the preview and its buffer stay as they
// are.
std::vector<TBitmap> ComposeTickedFrames(const FrameSlots& slots);

// True when at least one slot is ticked, so there is something to save.
bool AnySlotTicked(const FrameSlots& slots);

// The format a name chosen in the save dialog asks for: a ".gif" or ".webp"
// extension (in any case) decides; any other name is written in the format
// of the filter the dialog showed, given by its extension ("webp" for WebP,
// anything else GIF).
AnimationFormat AnimationFormatFor(const std::string& fileName, const std::string& shownExtension);

// Writes the ticked slots' frames to path as an animation whose frames last
// intervalMs. Reads only: slots, ticks and playback stay as they were, also
// when it throws the writer's error. Nothing ticked writes nothing.
void SaveTickedAnimation(const FrameSlots& slots, int intervalMs, const std::string& path,
                         AnimationFormat format);
