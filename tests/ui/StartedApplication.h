#pragma once

#include "engine/FrameCompositor.h"
#include "platform/controls/TApplication.h"

#include <memory>

// Brings the application up as the program's entry does before it creates
// the main window. The buffer exists once per process; a window destroyed by
// an earlier test freed it, so it is made again.
inline void StartApplication(TApplication& app) {
    if (!FrameBuf) {
        FrameBuf = std::make_unique<TBitmap>();
    }
    int argc = 0;
    app.Initialize(argc, nullptr);
}
