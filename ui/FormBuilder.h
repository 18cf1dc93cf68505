#pragma once

// Gives the main window's components their stored properties from the form
// data; each function returns the component it was handed.

#include "resources/Form1Data.h"

class TBevel;
class TButton;
class TCheckBox;
class TCSpinEdit;
class TForm;
class TGroupBox;
class TImage;
class TLabel;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TSaveDialog;
class TStatusBar;
class TTimer;

void Build(TForm& form, const TFormData& data);
TStatusBar* Build(TStatusBar* bar, const TStatusBarData& data);
TPanel* Build(TPanel* panel, const TPanelData& data);
TOpenDialog* Build(TOpenDialog* dialog, const TOpenDialogData& data);
TImage* Build(TImage* image, const TImageData& data);
TMenuItem* Build(TMenuItem* item, const TMenuItemData& data);
TSaveDialog* Build(TSaveDialog* dialog, const TSaveDialogData& data);
TGroupBox* Build(TGroupBox* box, const TGroupBoxData& data);
TButton* Build(TButton* button, const TButtonData& data);
TTimer* Build(TTimer* timer, const TTimerData& data);
TCSpinEdit* Build(TCSpinEdit* edit, const TSpinEditData& data);

TBevel* BuildSlotBevel(TBevel* bevel, const TSlotCommonData& common, const TSlotData& slot);
TImage* BuildSlotImage(TImage* image, const TSlotCommonData& common, const TSlotData& slot);
// The label shows the slot's number.
TLabel* BuildSlotLabel(TLabel* label, const TSlotCommonData& common, const TSlotData& slot,
                       int slotNo);
// Slot check boxes are Tab stops in slot order, starting at tabOrder.
TCheckBox* BuildSlotCheckBox(TCheckBox* box, const TSlotCommonData& common, const TSlotData& slot,
                             int tabOrder);
