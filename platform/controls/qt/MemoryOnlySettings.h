#pragma once

// For the .cpp files of this folder and their tests.

#include <QSettings>
#include <memory>

// The toolkit's own widgets keep state in the user's settings: the file
// dialog writes its folder, history, view and sidebar width to
// ~/.config/QtProject.conf when it closes. The program writes nothing the
// user did not ask for, so those settings go to a place where no file can
// ever be made, in every scope the user owns, and live in memory instead:
// while the object returned lives, what one dialog kept is there for the
// next, until the program ends.
std::unique_ptr<QSettings> KeepToolkitSettingsInMemory();
