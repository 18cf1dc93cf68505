#include "platform/controls/AccessibleLabel.h"

#include "platform/controls/TControl.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/qt/LabelLink.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

// Rides on the labelled widget as a child object, so it goes with it; the
// label may go first.
class LabelLink final : public QObject {
public:
    LabelLink(QWidget& labelled, QWidget& label)
        : QObject(&labelled)
        , label_(&label) {}

    QWidget* Label() const { return label_.data(); }

private:
    QPointer<QWidget> label_;
};

const LabelLink* LinkOf(const QWidget& widget) {
    for (const QObject* child : widget.children()) {
        if (const auto* link = dynamic_cast<const LabelLink*>(child)) {
            return link;
        }
    }
    return nullptr;
}

} // namespace

void SetAccessibleLabel(TControl& control, const TLabel& label) {
    QWidget* labelled = control.Widget();
    auto* labelWidget = static_cast<QLabel*>(label.Widget());
    // A control that takes the focus becomes the label's buddy, which the
    // toolkit's own interfaces report both ways. Others keep a link that
    // LabelledAccessible reports.
    if (labelled->focusPolicy() != Qt::NoFocus) {
        labelWidget->setBuddy(labelled);
        return;
    }
    delete LinkOf(*labelled);
    new LabelLink(*labelled, *labelWidget); // owned by labelled
}

QWidget* AccessibleLabelOf(const QWidget& widget) {
    const LabelLink* link = LinkOf(widget);
    return link != nullptr ? link->Label() : nullptr;
}
