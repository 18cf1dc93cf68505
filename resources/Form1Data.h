#pragma once

#include "platform/controls/TAlignment.h"
#include "platform/controls/TBevelCut.h"
#include "platform/controls/TControl.h"
#include "platform/controls/TFont.h"
#include "platform/controls/TMenu.h"
#include "platform/controls/TStatusBar.h"
#include "platform/graphics/Color.h"

#include <array>
#include <string>

// The window has eight frame slots.
constexpr int FormSlotCount = 8;

// The main window's stored properties, one record per component, in the
// order the window declares them. Positions are left, top, width, height in
// the parent's client area.

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// A hint shows only on components whose ShowHint is on.
struct THintData {
    std::string Hint;
    bool ShowHint = false;
};

struct TFormData {
    std::string Caption;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TColor Color = clBtnFace;
    TFont Font;
};

struct TStatusBarData {
    TBounds Bounds;
    TColor Color = clBtnFace;
    TFont Font;
    std::array<TStatusPanel, 4> Panels;
    int TabOrder = -1;
};

struct TPanelData {
    TBounds Bounds;
    TBevelCut BevelInner = TBevelCut::bvNone;
    TBevelCut BevelOuter = TBevelCut::bvRaised;
    TColor Color = clBtnFace;
    bool Visible = true;
    int TabOrder = -1;
};

struct TGroupBoxData {
    TBounds Bounds;
    std::string Caption;
    TFont Font;
    int TabOrder = -1;
};

struct TImageData {
    TBounds Bounds;
    bool Center = false;
    TCursor Cursor = TCursor::crDefault;
    THintData Hint;
};

struct TButtonData {
    TBounds Bounds;
    std::string Caption;
    TFont Font;
    TCursor Cursor = TCursor::crDefault;
    THintData Hint;
    int TabOrder = -1;
};

struct TSpinEditData {
    TBounds Bounds;
    TColor Color = clBtnFace;
    TFont Font;
    int MinValue = 0;
    int MaxValue = 0;
    int Increment = 1;
    int Value = 0;
    THintData Hint;
    int TabOrder = -1;
};

struct TOpenDialogData {
    std::string Filter;
};

// Entries in the order the dialog lists them; FilterIndex counts from 1.
struct TSaveDialogData {
    std::string Filter;
    int FilterIndex = 1;
};

struct TMenuItemData {
    std::string Caption;
    TShortCut ShortCut = TShortCut::scNone;
};

struct TTimerData {
    bool Enabled = true;
    int Interval = 1000;
};

// What the eight frame slots share; each slot differs only in its
// horizontal positions and initial tick.
struct TSlotCommonData {
    int BevelTop = 0;
    int BevelWidth = 0;
    int BevelHeight = 0;
    TBevelCut BevelStyle = TBevelCut::bvLowered;
    int ImageTop = 0;
    int ImageWidth = 0;
    int ImageHeight = 0;
    bool ImageCenter = false;
    TCursor ImageCursor = TCursor::crDefault;
    THintData ImageHint;
    int LabelTop = 0;
    int LabelWidth = 0;
    int LabelHeight = 0;
    TAlignment LabelAlignment = TAlignment::taLeftJustify;
    TFont LabelFont;
    int CheckBoxTop = 0;
    int CheckBoxWidth = 0;
    int CheckBoxHeight = 0;
    std::string CheckBoxCaption;
    TFont CheckBoxFont;
};

struct TSlotData {
    int BevelLeft = 0;
    int ImageLeft = 0;
    int LabelLeft = 0;
    int CheckBoxLeft = 0;
    bool Checked = false;
};

struct TForm1Data {
    TFormData Form1;
    TStatusBarData StatusBar1;
    TPanelData Panel1;
    TOpenDialogData OpenIm;
    TPanelData PanelFon;
    TImageData Im_Fon;
    TSlotCommonData Slot;
    std::array<TSlotData, FormSlotCount> Slots;
    TGroupBoxData GroupBox1;
    TImageData Anime;
    TButtonData BStart;
    TTimerData Tim_Interval;
    TButtonData BStop;
    TSpinEditData Interval;
    // Saving the animation: the preview's popup menu and the save dialog.
    TMenuItemData AnimeSave;
    TSaveDialogData SaveAnim;
};

const TForm1Data& Form1Data();
