#pragma once

#include "engine/FrameCompositor.h"
#include "engine/FrameSequencer.h"
#include "engine/FrameSlots.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TOpenDialog.h"
#include "platform/controls/TTimer.h"
#include "resources/Form1Data.h"
#include "resources/PlaceholderPicture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/TestBmp.h"

#include <QImage>
#include <QWidget>
#include <chrono>

// The engine's components on a grey test window laid out like the program's:
// eight centred 70 × 70 slots in a row (slots 1 to 4 ticked), a hidden
// placeholder, the preview, the interval field, the dialog and the timer,
// which keeps time on a clock the test moves.
struct EngineWindow {
    ManualClock clock;
    TWinControl host{nullptr, nullptr};
    TImage* placeholder = Make<TImage>(&host, &host);
    TImage* preview = Make<TImage>(&host, &host);
    TCSpinEdit* interval = Make<TCSpinEdit>(&host, &host);
    TOpenDialog* dialog = Make<TOpenDialog>(&host);
    TTimer* timer = Make<TTimer>(&host, clock);
    SequencerParts sequencer;

    EngineWindow() {
        host.SetBounds(0, 0, 700, 300);
        host.SetColor(clGray);
        for (int n = 1; n <= SlotCount; ++n) {
            auto* image = Make<TImage>(&host, &host);
            image->SetBounds(SlotLeft(n), SlotTop(), FrameSize, FrameSize);
            image->SetCenter(true);
            image->OnMouseDown = [this](TObject& sender, TMouseButton button, TShiftState, int,
                                        int) {
                SlotMouseDown(static_cast<TImage&>(sender), button, *timer, *dialog, *placeholder);
            };
            auto* box = Make<TCheckBox>(&host, &host);
            box->SetBounds(SlotLeft(n), 110, 41, 17);
            box->SetChecked(n <= 4);
            sequencer.Slots.Images[Index(n)] = image;
            sequencer.Slots.CheckBoxes[Index(n)] = box;
        }
        placeholder->SetBounds(600, 150, FrameSize, FrameSize);
        placeholder->SetVisible(false);
        placeholder->Picture().Assign(PlaceholderPicture());
        preview->SetBounds(PreviewLeft, PreviewTop, FrameSize, FrameSize);
        preview->SetCenter(true);
        interval->SetBounds(300, 130, 63, 26);
        interval->SetMinValue(5);
        interval->SetMaxValue(2000);
        interval->SetIncrement(5);
        interval->SetValue(300);
        UseTimer(*timer);
        sequencer.Interval = interval;
        sequencer.Preview = preview;
        host.WidgetForTest()->show();
        SizeFrameBuf();
        PaintPlaceholderIntoSlots(sequencer.Slots, *placeholder);
    }

    // Plays on timer from now on, set up as the window's own.
    void UseTimer(TTimer& playing) {
        timer = &playing;
        timer->SetInterval(300);
        timer->OnTimer = [this](TObject&) {
            AnimationTick(sequencer);
        };
        sequencer.Timer = timer;
    }

    // The tick that one period of the timer brings, if it is enabled.
    void NextTick() { clock.Advance(std::chrono::milliseconds(timer->Interval())); }

    // Where the program's window puts slot N's image.
    static int SlotLeft(int n) { return Form1Data().Slots[Index(n)].ImageLeft; }
    static int SlotTop() { return Form1Data().Slot.ImageTop; }
    static constexpr int PreviewLeft = 300;
    static constexpr int PreviewTop = 170;
    static std::size_t Index(int n) { return static_cast<std::size_t>(n - 1); }

    TImage& Slot(int n) const { return *sequencer.Slots.Images[Index(n)]; }
    TCheckBox& Box(int n) const { return *sequencer.Slots.CheckBoxes[Index(n)]; }

    // What the window shows, as the user sees it.
    QImage Screen() const { return host.WidgetForTest()->grab().toImage(); }
    static TPixel At(const QImage& screen, int x, int y) {
        return static_cast<TPixel>(screen.pixel(x, y));
    }
};
