#include "UAnime.h"

#include "AccessibleTexts.h"
#include "FormBuilder.h"
#include "engine/AnimationExport.h"
#include "engine/FileDrop.h"
#include "engine/FrameCompositor.h"
#include "platform/controls/AccessibleActions.h"
#include "platform/controls/AccessibleLabel.h"
#include "platform/controls/Announcement.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TBevel.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TMenu.h"
#include "platform/controls/TOpenDialog.h"
#include "platform/controls/TPanel.h"
#include "platform/controls/TSaveDialog.h"
#include "platform/controls/TStatusBar.h"
#include "platform/controls/TTimer.h"
#include "resources/Form1Data.h"
#include "resources/PlaceholderPicture.h"

#include <cstddef>
#include <vector>

// The form's slots and placeholder are the ones the engine plays.
static_assert(FormSlotCount == SlotCount);
static_assert(PlaceholderSize == FrameSize);

TForm1* Form1 = nullptr;

namespace {

// The image of the slot whose enable box is box; null for another box.
TImage* SlotImageOf(const FrameSlots& slots, const TObject& box) {
    for (std::size_t i = 0; i < slots.CheckBoxes.size(); ++i) {
        if (slots.CheckBoxes[i] == &box) {
            return slots.Images[i];
        }
    }
    return nullptr;
}

// The index of the slot whose image is image; SlotCount for another image.
std::size_t SlotIndexOf(const FrameSlots& slots, const TImage& image) {
    std::size_t i = 0;
    while (i < slots.Images.size() && slots.Images[i] != &image) {
        ++i;
    }
    return i;
}

} // namespace

TForm1::TForm1(TComponent* Owner)
    : TForm(Owner) {
    const TForm1Data& d = Form1Data();
    Build(*this, d.Form1);
    OnCreate = [this](TObject& s) {
        FormCreate(s);
    };
    OnDestroy = [this](TObject& s) {
        FormDestroy(s);
    };

    StatusBar1 = Build(Make<TStatusBar>(this, this), d.StatusBar1);
    Panel1 = Build(Make<TPanel>(this, this), d.Panel1);
    OpenIm = Build(Make<TOpenDialog>(this), d.OpenIm);
    PanelFon = Build(Make<TPanel>(this, this), d.PanelFon);
    Im_Fon = Build(Make<TImage>(this, PanelFon), d.Im_Fon);
    Im_Fon->Picture().Assign(PlaceholderPicture());

    TBevel** const bevels[] = {&Bevel1, &Bevel2, &Bevel3, &Bevel4,
                               &Bevel5, &Bevel6, &Bevel7, &Bevel8};
    TImage** const images[] = {&Image1, &Image2, &Image3, &Image4,
                               &Image5, &Image6, &Image7, &Image8};
    TLabel** const labels[] = {&Label1, &Label2, &Label3, &Label4,
                               &Label5, &Label6, &Label7, &Label8};
    TCheckBox** const checkBoxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4,
                                      &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8};
    const TMouseEvent mouseDown = [this](TObject& s, TMouseButton b, TShiftState sh, int x, int y) {
        Image1MouseDown(s, b, sh, x, y);
    };
    // Each image comes after its bevel so that it lies above it.
    for (int i = 0; i < SlotCount; ++i) {
        const TSlotData& slot = d.Slots[static_cast<std::size_t>(i)];
        *bevels[i] = BuildSlotBevel(Make<TBevel>(this, Panel1), d.Slot, slot);
        *images[i] = BuildSlotImage(Make<TImage>(this, Panel1), d.Slot, slot);
        (*images[i])->OnMouseDown = mouseDown;
    }
    for (int i = 0; i < SlotCount; ++i) {
        *labels[i] = BuildSlotLabel(Make<TLabel>(this, Panel1), d.Slot,
                                    d.Slots[static_cast<std::size_t>(i)], i + 1);
    }
    for (int i = 0; i < SlotCount; ++i) {
        *checkBoxes[i] = BuildSlotCheckBox(Make<TCheckBox>(this, Panel1), d.Slot,
                                           d.Slots[static_cast<std::size_t>(i)], i);
    }
    // A screen reader tells the slots apart by their number labels.
    for (int i = 0; i < SlotCount; ++i) {
        SetAccessibleLabel(**images[i], **labels[i]);
        SetAccessibleLabel(**checkBoxes[i], **labels[i]);
    }
    // What a left and a right click do, for those who use no mouse: the keys
    // on the slot's check box, and the actions a screen reader offers on its
    // image, named by what they do and by those keys.
    const TKeyEvent keyDown = [this](TObject& s, TKeyCode& k, TShiftState sh) {
        CheckBox1KeyDown(s, k, sh);
    };
    const TNotifyEvent load = [this](TObject& s) {
        Image1LoadExecute(s);
    };
    const TNotifyEvent reset = [this](TObject& s) {
        Image1ResetExecute(s);
    };
    const std::vector<AccessibleAction> slotActions{
        {.Name = "Загрузить", .KeyBinding = "Return", .OnExecute = load},
        {.Name = "Сбросить", .KeyBinding = "Delete", .OnExecute = reset},
    };
    for (int i = 0; i < SlotCount; ++i) {
        (*checkBoxes[i])->OnKeyDown = keyDown;
        SetAccessibleActions(**images[i], slotActions);
    }

    GroupBox1 = Build(Make<TGroupBox>(this, this), d.GroupBox1);
    Anime = Build(Make<TImage>(this, GroupBox1), d.Anime);
    BStart = Build(Make<TButton>(this, this), d.BStart);
    BStart->OnClick = [this](TObject& s) {
        BStartClick(s);
    };
    Tim_Interval = Build(Make<TTimer>(this), d.Tim_Interval);
    Tim_Interval->OnTimer = [this](TObject& s) {
        Tim_IntervalTimer(s);
    };
    BStop = Build(Make<TButton>(this, this), d.BStop);
    BStop->OnClick = [this](TObject& s) {
        BStopClick(s);
    };
    Interval = Build(Make<TCSpinEdit>(this, this), d.Interval);
    // The field's hint alone gives no unit and no bounds.
    Interval->SetDescription(IntervalDescription(d.Interval.Hint.Hint, d.Interval.MinValue,
                                                 d.Interval.MaxValue, d.Interval.Increment));

    // A right click on the preview, Ctrl+S anywhere in the window, or the
    // preview's action for a screen reader saves the animation; no new Tab
    // stop.
    AnimeMenu = Make<TPopupMenu>(this);
    AnimeMenu->OnPopup = [this](TObject& s) {
        AnimeMenuPopup(s);
    };
    AnimeSave = Build(Make<TMenuItem>(this), d.AnimeSave);
    const TNotifyEvent save = [this](TObject& s) {
        AnimeSaveExecute(s);
    };
    AnimeSave->OnClick = save;
    AnimeMenu->Add(*AnimeSave);
    SetPopupMenu(*Anime, *AnimeMenu);
    SetAccessibleActions(*Anime,
                         {{.Name = "Сохранить", .KeyBinding = "Ctrl+S", .OnExecute = save}});
    SaveAnim = Build(Make<TSaveDialog>(this), d.SaveAnim);

    // Files from a file manager load into the slot they are dropped on.
    for (TImage* image : Slots().Images) {
        image->OnDragOver = [this](TObject& s, const DraggedFiles& f, int x, int y, bool& accept) {
            Image1DragOver(s, f, x, y, accept);
        };
        image->OnDragDrop = [this](TObject& s, const DraggedFiles& f, int x, int y) {
            Image1DragDrop(s, f, x, y);
        };
    }
}

void TForm1::FormCreate(TObject& /*Sender*/) {
    SizeFrameBuf();
    PaintPlaceholderIntoSlots(Slots(), *Im_Fon);
    for (const TImage* image : Slots().Images) {
        DescribeSlot(*image, {});
    }
}

// The sighted user sees the preview start and stop; a listener is told.
void TForm1::BStartClick(TObject& /*Sender*/) {
    StartAnimation(Sequencer());
    AnnounceToScreenReader(*Anime, AnimationPlays);
}

void TForm1::BStopClick(TObject& /*Sender*/) {
    const bool playing = Tim_Interval->Enabled();
    StopAnimation(Sequencer());
    if (playing) {
        AnnounceToScreenReader(*Anime, AnimationStopped);
    }
}

void TForm1::Tim_IntervalTimer(TObject& /*Sender*/) {
    AnimationTick(Sequencer());
    if (!Tim_Interval->Enabled()) {
        AnnounceToScreenReader(*Anime, AnimationStoppedByItself);
    }
}

void TForm1::Image1MouseDown(TObject& Sender, TMouseButton Button, TShiftState /*Shift*/, int /*X*/,
                             int /*Y*/) {
    auto& image = dynamic_cast<TImage&>(Sender);
    if (SlotMouseDown(image, Button, *Tim_Interval, *OpenIm, *Im_Fon)) {
        DescribeSlot(image, Button == TMouseButton::mbLeft ? OpenIm->FileName() : std::string());
    }
}

void TForm1::FormDestroy(TObject& /*Sender*/) {
    // The components, the timer among them, outlive this handler; with the
    // timer off no tick can reach the freed buffer.
    Tim_Interval->SetEnabled(false);
    FreeFrameBuf();
}

void TForm1::CheckBox1KeyDown(TObject& Sender, TKeyCode& Key, TShiftState Shift) {
    TImage* slot = SlotImageOf(Slots(), Sender);
    if (slot == nullptr || Shift != 0) {
        return;
    }
    switch (Key) {
    case vkReturn:
        Key = 0;
        LoadSlotOf(*slot);
        break;
    case vkDelete:
        Key = 0;
        ResetSlotOf(*slot);
        break;
    default:
        break; // Space and the rest are the box's own
    }
}

void TForm1::Image1LoadExecute(TObject& Sender) {
    LoadSlotOf(dynamic_cast<TImage&>(Sender));
}

void TForm1::Image1ResetExecute(TObject& Sender) {
    ResetSlotOf(dynamic_cast<TImage&>(Sender));
}

void TForm1::LoadSlotOf(TImage& image) {
    if (LoadSlot(image, *Tim_Interval, *OpenIm)) {
        DescribeSlot(image, OpenIm->FileName());
    }
}

void TForm1::ResetSlotOf(TImage& image) {
    if (ResetSlot(image, *Tim_Interval, *Im_Fon)) {
        DescribeSlot(image, {});
    }
}

void TForm1::DescribeSlot(const TImage& image, const std::string& fileName) {
    const FrameSlots slots = Slots();
    const std::size_t i = SlotIndexOf(slots, image);
    if (i == slots.Images.size()) {
        return;
    }
    TImage& slot = *slots.Images[i];
    const TBitmap& picture = slot.Picture().Bitmap();
    const std::string contents =
        SlotContents(static_cast<int>(i) + 1, fileName, picture.Width(), picture.Height());
    slots.CheckBoxes[i]->SetDescription(SlotBoxDescription(contents));
    slot.SetDescription(SlotImageDescription(Form1Data().Slot.ImageHint.Hint, contents));
}

void TForm1::AnimeMenuPopup(TObject& /*Sender*/) {
    AnimeSave->SetEnabled(AnySlotTicked(Slots()));
}

void TForm1::AnimeSaveExecute(TObject& /*Sender*/) {
    if (!AnySlotTicked(Slots())) {
        return; // nothing to save
    }
    // Playback goes on behind the dialog; the ticks are read once the user
    // has confirmed the name.
    if (!SaveAnim->Execute()) {
        return;
    }
    const std::string& name = SaveAnim->FileName();
    SaveTickedAnimation(Slots(), Interval->Value(), name,
                        AnimationFormatFor(name, SaveAnim->ExtensionOf(SaveAnim->FilterIndex())));
}

FrameSlots TForm1::Slots() const {
    return {.Images = {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8},
            .CheckBoxes = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6,
                           CheckBox7, CheckBox8}};
}

SequencerParts TForm1::Sequencer() const {
    return {.Slots = Slots(), .Timer = Tim_Interval, .Interval = Interval, .Preview = Anime};
}

void TForm1::Image1DragOver(TObject& /*Sender*/, const DraggedFiles& /*Files*/, int /*X*/,
                            int /*Y*/, bool& Accept) {
    Accept = SlotsTakeDrop(*Tim_Interval);
}

void TForm1::Image1DragDrop(TObject& Sender, const DraggedFiles& Files, int /*X*/, int /*Y*/) {
    // Each file that fails gets its own error report, as one load would.
    DropFilesOntoSlot(
        Slots(), dynamic_cast<TImage&>(Sender), Files, *Tim_Interval,
        [](const std::exception_ptr& error) { Application->ShowException(AsException(error)); },
        [this](const TImage& slot, const std::string& fileName) { DescribeSlot(slot, fileName); });
}
