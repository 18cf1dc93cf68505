/*
 * Answers a screen reader's questions about a widget by casting it, call by call, to
 * AccessibleContent or AccessibleRange, and falls back to the toolkit's plain widget interface
 * where neither has an answer. Children form one sequence, the child widgets first and the painted
 * parts after them; child, indexOfChild and childAt have to agree on that order. Part interfaces
 * are made on demand and sit in the toolkit's registry, while their ids are kept here until the
 * destructor deletes them.
 */
#include "ControlAccessible.h"

#include "AccessibleContent.h"
#include "PartAccessible.h"

#include <QLineEdit>
#include <QWidget>

ControlAccessible::ControlAccessible(QWidget* widget)
    : QAccessibleWidget(widget)
    , fieldText_(widget) {}

ControlAccessible::~ControlAccessible() {
    // A part reports no QObject, so there is no object whose end would make the registry drop it;
    // it has to be deleted by its id.
    for (const QAccessible::Id id : parts_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

AccessibleContent* ControlAccessible::Content() const {
    // Once the widget has gone, widget() is null and so is the cast, so callers need only one null
    // test for "gone" and "paints no content".
    return dynamic_cast<AccessibleContent*>(widget());
}

AccessibleRange* ControlAccessible::Range() const {
    return dynamic_cast<AccessibleRange*>(widget());
}

int ControlAccessible::PartCount() const {
    const AccessibleContent* content = Content();
    return content != nullptr ? content->PartCount() : 0;
}

// A screen reader may still hold the interface of a widget that has gone.
QAccessible::Role ControlAccessible::role() const {
    if (!isValid()) {
        return QAccessible::NoRole;
    }
    if (const AccessibleContent* content = Content()) {
        return content->AccessibleRole();
    }
    // Content is asked first, so a widget that implements both interfaces keeps the role its
    // content states.
    if (Range() != nullptr) {
        return QAccessible::SpinBox;
    }
    // A plain widget that is a window is the program's main window.
    if (widget()->isWindow()) {
        return QAccessible::Window;
    }
    return QAccessibleWidget::role();
}

QString ControlAccessible::text(QAccessible::Text t) const {
    if (!isValid()) {
        return {};
    }
    // A name set on the widget itself wins over the painted caption; an empty caption falls
    // through to the toolkit's answer.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        if (const AccessibleContent* content = Content()) {
            if (QString name = content->AccessibleName(); !name.isEmpty()) {
                return name;
            }
        }
    }
    if (t == QAccessible::Value && Range() != nullptr) {
        // Gives the text as it stands in the line edit, so an emptied field reads as empty and not
        // as a number.
        if (const auto* edit = widget()->findChild<QLineEdit*>()) {
            return edit->text();
        }
    }
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
ControlAccessible::relations(QAccessible::Relation match) const {
    if (!isValid()) {
        return {};
    }
    auto found = QAccessibleWidget::relations(match);
    // match is a bit mask, and all that follows adds Label relations only, so a caller asking for
    // other kinds is done here.
    if ((match & QAccessible::Label) == 0) {
        return found;
    }
    if (QWidget* label = AccessibleLabelOf(*widget())) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label)) {
            found.append({iface, QAccessible::Label});
        }
    }
    // What lies in a group box is labelled by its caption, as in the
    // toolkit's own group boxes.
    if (QAccessibleInterface* group = QAccessible::queryAccessibleInterface(parentObject());
        group != nullptr && group->role() == QAccessible::Grouping &&
        !group->text(QAccessible::Name).isEmpty()) {
        // Appended beside a label found above, not instead of it: a labelled control in a
        // captioned group box reports both.
        found.append({group, QAccessible::Label});
    }
    return found;
}

int ControlAccessible::childCount() const {
    return QAccessibleWidget::childCount() + PartCount();
}

QAccessibleInterface* ControlAccessible::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) {
        return QAccessibleWidget::child(index);
    }
    // With 2 child widgets and 3 parts, index 3 is part 1, and index 5 is past the end and gives
    // null.
    const int part = index - widgets;
    if (part >= PartCount()) {
        return nullptr;
    }
    // Fills the list up to the part asked for, so that a position in parts_ is also the part's
    // index: asking for part 2 first makes 0, 1 and 2. The list does not shrink when the widget
    // paints fewer parts; the ids are used again if the count grows back.
    while (parts_.size() <= static_cast<std::size_t>(part)) {
        // The registry owns the new interface from here on.
        auto* iface = new PartAccessible(widget(), static_cast<int>(parts_.size()));
        parts_.push_back(QAccessible::registerAccessibleInterface(iface));
    }
    return QAccessible::accessibleInterface(parts_[static_cast<std::size_t>(part)]);
}

int ControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (const auto* part = dynamic_cast<const PartAccessible*>(child)) {
        // A part of another widget, or one past the present count, is no child of this one. It
        // ends in -1 here, since the toolkit's lookup knows only child widgets.
        if (part->Owner() == widget() && part->Index() < PartCount()) {
            return QAccessibleWidget::childCount() + part->Index();
        }
        return -1;
    }
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* ControlAccessible::childAt(int x, int y) const {
    // Child widgets are tried first because they lie on top of what the widget paints.
    if (QAccessibleInterface* found = QAccessibleWidget::childAt(x, y)) {
        return found;
    }
    const AccessibleContent* content = Content();
    if (content == nullptr) {
        return nullptr;
    }
    // The point comes in screen coordinates, but PartRect answers in the widget's. Content() was
    // not null, so the widget still exists here.
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < content->PartCount(); ++i) {
        if (content->PartRect(i).contains(at)) {
            return child(QAccessibleWidget::childCount() + i);
        }
    }
    return nullptr;
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface && Range() != nullptr) {
        // The result travels as void*, so the cast must pick the exact base first: with two base
        // classes, the value interface need not start at the address of this.
        return static_cast<QAccessibleValueInterface*>(this);
    }
    if (type == QAccessible::TextInterface && Range() != nullptr) {
        // Points into this object, so the text interface lives no longer than this one does.
        return static_cast<QAccessibleTextInterface*>(&fieldText_);
    }
    return QAccessibleWidget::interface_cast(type);
}

QVariant ControlAccessible::currentValue() const {
    const AccessibleRange* range = Range();
    // An invalid QVariant says that there is no value, which a 0 could not.
    return range != nullptr ? QVariant(range->CurrentValue()) : QVariant();
}

void ControlAccessible::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    // A value that does not convert to an int is dropped. The limits are not checked here; the
    // number goes to SetCurrentValue as it is.
    if (AccessibleRange* range = Range(); range != nullptr && ok) {
        range->SetCurrentValue(number);
    }
}

QVariant ControlAccessible::maximumValue() const {
    const AccessibleRange* range = Range();
    return range != nullptr ? QVariant(range->MaximumValue()) : QVariant();
}

QVariant ControlAccessible::minimumValue() const {
    const AccessibleRange* range = Range();
    return range != nullptr ? QVariant(range->MinimumValue()) : QVariant();
}

QVariant ControlAccessible::minimumStepSize() const {
    const AccessibleRange* range = Range();
    return range != nullptr ? QVariant(range->StepSize()) : QVariant();
}

QAccessibleInterface* ControlAccessibleFactory(const QString& className, QObject* object) {
    // Asked once per class from the most derived one up: answer only for
    // the object's own class, and only for the classes our widgets appear
    // as (they declare no class of their own to the toolkit).
    if (!object->isWidgetType() || className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    // A QPushButton asked about as "QPushButton" passes the test above and is declined here; asked
    // about as "QWidget" it is declined above. Null lets the toolkit go on to its other factories.
    if (className != QLatin1String("QWidget") && className != QLatin1String("QAbstractSpinBox")) {
        return nullptr;
    }
    // The toolkit owns the interfaces its factories make.
    return new ControlAccessible(static_cast<QWidget*>(object));
}
