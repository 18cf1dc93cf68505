#include "AccessibleContent.h"
#include "ControlAccessible.h"

#include <QAccessible>

void InstallAccessibleFactory() {
    // Factories installed last are asked first; the toolkit installs its own
    // when the application starts, so ours goes in after that, once.
    static const bool installed = [] {
        QAccessible::removeFactory(ControlAccessibleFactory);
        QAccessible::installFactory(ControlAccessibleFactory);
        return true;
    }();
    static_cast<void>(installed);
}

void NotifyValueChanged(QObject& field, const AccessibleRange& range) {
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(&field, range.CurrentValue());
        QAccessible::updateAccessibility(&event);
    }
}
