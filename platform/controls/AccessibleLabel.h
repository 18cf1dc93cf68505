#pragma once

class TControl;
class TLabel;

// Ties a control to the label that names it, so that a screen reader reads
// the control as labelled by the label's text. Nothing on screen changes.
void SetAccessibleLabel(TControl& control, const TLabel& label);
