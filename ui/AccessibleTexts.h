#pragma once

// What a screen reader hears of the main window beyond what it shows: the
// sighted user sees what a slot holds and that the preview plays.

#include <string>

// Playback starting and stopping, which the sighted user sees in the preview.
inline constexpr const char* AnimationPlays = "Анимация запущена";
inline constexpr const char* AnimationStopped = "Анимация остановлена";
inline constexpr const char* AnimationStoppedByItself =
    "Анимация остановлена: ни один кадр не включён";

// What slot slotNo holds: the file its picture came from, with the picture's
// size, or nothing while fileName is empty (the placeholder).
std::string SlotContents(int slotNo, const std::string& fileName, int width, int height);

// The slot's check box: what the slot holds, and what the box's keys do.
std::string SlotBoxDescription(const std::string& contents);

// The slot's image: its hint, then what it holds.
std::string SlotImageDescription(const std::string& hint, const std::string& contents);

// The interval field: its hint, then its range, unit and step.
std::string IntervalDescription(const std::string& hint, int minimum, int maximum, int step);
