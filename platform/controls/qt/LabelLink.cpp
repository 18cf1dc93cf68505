/*
 * Ties a label to a widget through a child object that Of finds.
 */
#include "platform/controls/qt/LabelLink.h"

LabelLink::LabelLink(QWidget& labelled, QWidget& label)
    : QObject(&labelled)
    , label_(&label) {}

LabelLink* LabelLink::Of(const QWidget& widget) {
    return widget.findChild<LabelLink*>(QString(), Qt::FindDirectChildrenOnly);
}
