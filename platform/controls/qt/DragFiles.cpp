/*
 * Turns a drag's URL list into file entries: a path for a file on this computer, the address as
 * text for anything else.
 */
#include "platform/controls/qt/DragFiles.h"

#include "platform/controls/qt/QtConvert.h"

#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace {

bool OnThisComputer(const QUrl& url) {
    if (!url.isLocalFile()) {
        return false;
    }
    const QString host = url.host();
    return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

} // namespace

DraggedFiles DragFilesOf(const QMimeData& data) {
    DraggedFiles files;
    if (!data.hasUrls()) {
        return files;
    }
    for (QUrl url : data.urls()) {
        if (!url.isValid() || url.scheme().isEmpty()) {
            continue; // not an address at all
        }
        if (OnThisComputer(url)) {
            // Without the host, the path is this machine's own, not a share's.
            url.setHost(QString());
            // With the host kept, toLocalFile would put it in front: //localhost/tmp/a.txt instead
            // of /tmp/a.txt.
            files.push_back({.Name = FromQString(url.toLocalFile()), .Local = true});
        } else {
            // The display form leaves out a password, so this name may not be enough to open the
            // address.
            files.push_back({.Name = FromQString(url.toDisplayString()), .Local = false});
        }
    }
    return files;
}
