#pragma once

// The toolkit serves this program's tree to screen readers itself. A GTK
// platform theme (as on GNOME) starts GTK inside the process, and GTK's own
// bridge would register the process a second time, as an application with
// no windows. Called before the toolkit starts, and so before the theme
// loads, this keeps GTK's bridge out.
void KeepGtkAccessibilityBridgeOut();
