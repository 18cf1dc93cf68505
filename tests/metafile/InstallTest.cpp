// The program reads metafiles through its pictures once its entry has
// installed the readers of both extensions.

#include "app/PictureReaders.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/TPicture.h"
#include "tests/support/MetafileWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mfwriter;

// Two drawings without records, of different sizes, go through one picture in turn, so the second
// pair of size checks passes only if the later load replaced the earlier bitmap.
TEST(MetafileInstall, TheEntryInstallsBothReaders) {
    InstallPictureReaders();
    QTemporaryDir dir;
    const std::string emf = dir.filePath("a.emf").toStdString();
    // The capitals check that the case of the extension does not stop the load.
    const std::string wmf = dir.filePath("b.WMF").toStdString();
    bmpwriter::WriteFile(emf, EmfFile(EmfOfSize(12, 7), {}));
    WmfHeader h;
    h.Placeable = true;
    h.Right = 9;
    h.Bottom = 5;
    bmpwriter::WriteFile(wmf, WmfFile(h, {}));
    TPicture picture;
    picture.LoadFromFile(emf);
    EXPECT_EQ(picture.Bitmap().Width(), 12);
    EXPECT_EQ(picture.Bitmap().Height(), 7);
    picture.LoadFromFile(wmf);
    EXPECT_EQ(picture.Bitmap().Width(), 9);
    EXPECT_EQ(picture.Bitmap().Height(), 5);
    try {
        picture.LoadFromFile(dir.filePath("missing.emf").toStdString());
        // Reached only when the load throws nothing; without it a missing file that seemed to load
        // would pass unnoticed, as the check below runs only in the handler.
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + dir.filePath("missing.emf").toStdString());
    }
}
