#pragma once

#include "engine/FrameSequencer.h"
#include "engine/FrameSlots.h"
#include "platform/controls/TEvents.h"
#include "platform/controls/TForm.h"

#include <string>

class TBevel;
class TButton;
class TCheckBox;
class TCSpinEdit;
class TGroupBox;
class TImage;
class TLabel;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TPopupMenu;
class TSaveDialog;
class TStatusBar;
class TTimer;

// The main window: eight frame slots along the top, the interval field, the
// preview with Start and Stop, and the status bar. It owns every component.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TStatusBar* StatusBar1 = nullptr;
    TPanel* Panel1 = nullptr;
    TOpenDialog* OpenIm = nullptr;
    TPanel* PanelFon = nullptr;
    TImage* Im_Fon = nullptr;
    TBevel* Bevel1 = nullptr;
    TImage* Image1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TImage* Image2 = nullptr;
    TBevel* Bevel3 = nullptr;
    TImage* Image3 = nullptr;
    TBevel* Bevel4 = nullptr;
    TImage* Image4 = nullptr;
    TBevel* Bevel5 = nullptr;
    TImage* Image5 = nullptr;
    TBevel* Bevel6 = nullptr;
    TImage* Image6 = nullptr;
    TBevel* Bevel7 = nullptr;
    TImage* Image7 = nullptr;
    TBevel* Bevel8 = nullptr;
    TImage* Image8 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TCheckBox* CheckBox4 = nullptr;
    TCheckBox* CheckBox5 = nullptr;
    TCheckBox* CheckBox6 = nullptr;
    TCheckBox* CheckBox7 = nullptr;
    TCheckBox* CheckBox8 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TImage* Anime = nullptr;
    TButton* BStart = nullptr;
    TTimer* Tim_Interval = nullptr;
    TButton* BStop = nullptr;
    TCSpinEdit* Interval = nullptr;
    // The preview's popup menu, its one entry and the dialog it opens.
    TPopupMenu* AnimeMenu = nullptr;
    TMenuItem* AnimeSave = nullptr;
    TSaveDialog* SaveAnim = nullptr;

    void FormCreate(TObject& Sender);
    void BStartClick(TObject& Sender);
    void BStopClick(TObject& Sender);
    void Tim_IntervalTimer(TObject& Sender);
    void Image1MouseDown(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormDestroy(TObject& Sender);

    // Beside the mouse, the keyboard and a screen reader reach the same two
    // slot operations: Return and Delete on a slot's check box, and the
    // actions of its image. Each handler serves all eight slots.
    void CheckBox1KeyDown(TObject& Sender, TKeyCode& Key, TShiftState Shift);
    void Image1LoadExecute(TObject& Sender);
    void Image1ResetExecute(TObject& Sender);

    // Saving what the preview plays: the menu's entry is enabled only while
    // a slot is ticked; the entry, Ctrl+S and the preview's action
    // «Сохранить» ask for a name, then write the ticked slots' frames.
    void AnimeMenuPopup(TObject& Sender);
    void AnimeSaveExecute(TObject& Sender);

    // Slot N's image and check box at index N - 1.
    FrameSlots Slots() const;

    // Files dragged onto a slot image: taken while the animation is
    // stopped, and loaded into that slot and the ones after it.
    void Image1DragOver(TObject& Sender, const DraggedFiles& Files, int X, int Y, bool& Accept);
    void Image1DragDrop(TObject& Sender, const DraggedFiles& Files, int X, int Y);

private:
    SequencerParts Sequencer() const;

    // Loading and resetting a slot, refused while the animation plays; what
    // the slot then holds is told to a screen reader.
    void LoadSlotOf(TImage& image);
    void ResetSlotOf(TImage& image);
    // What the slot of image holds now: the file fileName, or the
    // placeholder while fileName is empty; read on its check box and image.
    void DescribeSlot(const TImage& image, const std::string& fileName);
};

extern TForm1* Form1;
