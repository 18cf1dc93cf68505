#pragma once

// For the .cpp files of this folder and their tests.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

class QFileDialog;

// "A|*.a;*.b|B|*.c" becomes {"A (*.a *.b)", "B (*.c)"}, the form Qt shows.
QStringList NameFilters(const std::string& filter);

// What the open and the save dialog share: the toolkit's own dialog, so its
// texts come from the loaded translations and it is the same on every
// desktop; the columns in Russian; a sidebar wide enough for its names; a
// size grip; and the filter's entries, if any.
void SetUpToolkitFileDialog(QFileDialog& dialog, const std::string& filter);

// Shows the dialog modally and gives the window under it its activation
// back: the file the user confirmed, or nullopt for Cancel.
std::optional<QString> RunToolkitFileDialog(QFileDialog& dialog);
