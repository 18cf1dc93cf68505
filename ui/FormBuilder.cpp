#include "FormBuilder.h"

#include "platform/controls/TBevel.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TMenu.h"
#include "platform/controls/TOpenDialog.h"
#include "platform/controls/TPanel.h"
#include "platform/controls/TSaveDialog.h"
#include "platform/controls/TStatusBar.h"
#include "platform/controls/TTimer.h"
#include "resources/AppIcon.h"

#include <string>

namespace {

void ApplyBounds(TControl& control, const TBounds& b) {
    control.SetBounds(b.Left, b.Top, b.Width, b.Height);
}

void ApplyHint(TControl& control, const THintData& hint) {
    control.SetHint(hint.Hint);
    control.SetShowHint(hint.ShowHint);
}

} // namespace

void Build(TForm& form, const TFormData& data) {
    form.SetCaption(data.Caption);
    form.SetClientSize(data.ClientWidth, data.ClientHeight);
    form.SetColor(data.Color);
    form.SetFont(data.Font);
    form.SetIcon(AppIcon());
}

TStatusBar* Build(TStatusBar* bar, const TStatusBarData& data) {
    ApplyBounds(*bar, data.Bounds);
    bar->SetColor(data.Color);
    bar->SetFont(data.Font);
    bar->SetPanels({data.Panels.begin(), data.Panels.end()});
    bar->SetTabOrder(data.TabOrder);
    return bar;
}

TPanel* Build(TPanel* panel, const TPanelData& data) {
    ApplyBounds(*panel, data.Bounds);
    panel->SetBevelInner(data.BevelInner);
    panel->SetBevelOuter(data.BevelOuter);
    panel->SetColor(data.Color);
    panel->SetVisible(data.Visible);
    panel->SetTabOrder(data.TabOrder);
    return panel;
}

TOpenDialog* Build(TOpenDialog* dialog, const TOpenDialogData& data) {
    dialog->SetFilter(data.Filter);
    return dialog;
}

TMenuItem* Build(TMenuItem* item, const TMenuItemData& data) {
    item->SetCaption(data.Caption);
    item->SetShortCut(data.ShortCut);
    return item;
}

TSaveDialog* Build(TSaveDialog* dialog, const TSaveDialogData& data) {
    dialog->SetFilter(data.Filter);
    dialog->SetFilterIndex(data.FilterIndex);
    return dialog;
}

TImage* Build(TImage* image, const TImageData& data) {
    ApplyBounds(*image, data.Bounds);
    image->SetCenter(data.Center);
    image->SetCursor(data.Cursor);
    ApplyHint(*image, data.Hint);
    return image;
}

TGroupBox* Build(TGroupBox* box, const TGroupBoxData& data) {
    ApplyBounds(*box, data.Bounds);
    box->SetCaption(data.Caption);
    box->SetFont(data.Font);
    box->SetTabOrder(data.TabOrder);
    return box;
}

TButton* Build(TButton* button, const TButtonData& data) {
    ApplyBounds(*button, data.Bounds);
    button->SetCaption(data.Caption);
    button->SetFont(data.Font);
    button->SetCursor(data.Cursor);
    ApplyHint(*button, data.Hint);
    button->SetTabOrder(data.TabOrder);
    return button;
}

TTimer* Build(TTimer* timer, const TTimerData& data) {
    timer->SetInterval(data.Interval);
    timer->SetEnabled(data.Enabled);
    return timer;
}

TCSpinEdit* Build(TCSpinEdit* edit, const TSpinEditData& data) {
    ApplyBounds(*edit, data.Bounds);
    edit->SetColor(data.Color);
    edit->SetFont(data.Font);
    edit->SetMinValue(data.MinValue);
    edit->SetMaxValue(data.MaxValue);
    edit->SetIncrement(data.Increment);
    edit->SetValue(data.Value);
    ApplyHint(*edit, data.Hint);
    edit->SetTabOrder(data.TabOrder);
    return edit;
}

TBevel* BuildSlotBevel(TBevel* bevel, const TSlotCommonData& common, const TSlotData& slot) {
    bevel->SetBounds(slot.BevelLeft, common.BevelTop, common.BevelWidth, common.BevelHeight);
    bevel->SetStyle(common.BevelStyle);
    return bevel;
}

TImage* BuildSlotImage(TImage* image, const TSlotCommonData& common, const TSlotData& slot) {
    image->SetBounds(slot.ImageLeft, common.ImageTop, common.ImageWidth, common.ImageHeight);
    image->SetCenter(common.ImageCenter);
    image->SetCursor(common.ImageCursor);
    ApplyHint(*image, common.ImageHint);
    return image;
}

TLabel* BuildSlotLabel(TLabel* label, const TSlotCommonData& common, const TSlotData& slot,
                       int slotNo) {
    label->SetBounds(slot.LabelLeft, common.LabelTop, common.LabelWidth, common.LabelHeight);
    label->SetCaption(std::to_string(slotNo));
    label->SetAlignment(common.LabelAlignment);
    label->SetFont(common.LabelFont);
    return label;
}

TCheckBox* BuildSlotCheckBox(TCheckBox* box, const TSlotCommonData& common, const TSlotData& slot,
                             int tabOrder) {
    box->SetBounds(slot.CheckBoxLeft, common.CheckBoxTop, common.CheckBoxWidth,
                   common.CheckBoxHeight);
    box->SetCaption(common.CheckBoxCaption);
    box->SetFont(common.CheckBoxFont);
    box->SetChecked(slot.Checked);
    box->SetTabOrder(tabOrder);
    return box;
}
