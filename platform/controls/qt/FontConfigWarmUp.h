#pragma once

#include <thread>

// Loads the system's font configuration on a thread of its own while the
// toolkit starts on this one: parsing it is the longest single step before
// the first text can be measured, and the toolkit connecting to the display
// needs none of it. Join before anything measures or draws text.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits until the configuration is loaded; harmless when it already is.
    void Join();

private:
    std::thread thread_;
};
