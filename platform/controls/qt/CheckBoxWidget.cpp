/*
 * Offers key presses to the linked check box first; when KeyPressed returns 0 the key is used up
 * and QCheckBox never sees it.
 */
#include "platform/controls/qt/CheckBoxWidget.h"

#include "platform/controls/qt/KeyConvert.h"

#include <QKeyEvent>

void CheckBoxWidget::keyPressEvent(QKeyEvent* event) {
    const TKeyCode key = KeyCodeOf(event->key());
    TCheckBox* box = Linked();
    if (key != 0 && box != nullptr && box->KeyPressed(key, ShiftOf(event->modifiers())) == 0) {
        event->accept();
        return;
    }
    QCheckBox::keyPressEvent(event);
}
