// Prints where the main window shows each slot image's centre, one slot a
// line ("x y" in the client area), from the form data the program is built
// from, so that the end-to-end test and the screenshot click and read where
// the program draws.

#include "resources/Form1Data.h"

#include <cstdio>

int main() {
    const TForm1Data& d = Form1Data();
    for (const TSlotData& slot : d.Slots) {
        std::printf("%d %d\n", d.Panel1.Bounds.Left + slot.ImageLeft + d.Slot.ImageWidth / 2,
                    d.Panel1.Bounds.Top + d.Slot.ImageTop + d.Slot.ImageHeight / 2);
    }
    return 0;
}
