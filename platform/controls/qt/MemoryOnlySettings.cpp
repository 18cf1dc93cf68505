#include "platform/controls/qt/MemoryOnlySettings.h"

#include <QString>

namespace {

// Below a file, so that no folder can be made there, whoever runs the
// program, root included; reading it finds nothing.
const char* const NowhereToWrite = "/dev/null/settings";

} // namespace

std::unique_ptr<QSettings> KeepToolkitSettingsInMemory() {
    const QString nowhere = QString::fromLatin1(NowhereToWrite);
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
    }
    // The settings object the toolkit's widgets open shares its contents
    // with every other open one of the same name; as long as one stays open,
    // the contents stay although they can never be written.
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("QtProject"));
}
