#pragma once

// For the .cpp files of this folder and their tests.

#include <QIdentityProxyModel>
#include <QString>
#include <QtGlobal>

// The toolkit's file dialog's list of files with its size, type and date
// columns in Russian whatever the system's locale. The toolkit's file model
// writes sizes and dates in the system's locale, which may be English or C
// ("2.93 KiB", "3 Dec 2026"), and names a folder "Folder" even with its
// Russian texts loaded. Files' types are the MIME database's comments in the
// default locale, which the application makes Russian.
class RussianFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};

// A file's size as the list shows it: bytes below 1024 with the word in its
// Russian number ("1 байт", "2 байта", "300 байт"), else in binary multiples
// with two decimals ("2,93 КиБ", "4,66 ГиБ").
QString RussianFileSize(qint64 bytes);
