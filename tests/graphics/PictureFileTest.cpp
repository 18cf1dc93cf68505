/*
 * Loads pictures through TPicture::LoadFromFile from files on disk, checking how the extension
 * selects a reader and what is left after a failure. The fixture gives each test its own
 * directory, and Write returns the path it wrote, ready to be loaded. The failure tests first put
 * a known picture in place, then check both the message and that this picture is still there.
 */
#include "PictureCompare.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/TPicture.h"
#include "tests/support/BmpWriter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace bmpwriter;
namespace fs = std::filesystem;

namespace {

// Loading through the picture from real files in a fresh directory.
class PictureFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = fs::temp_directory_path() / "kadrolet-bmp-XXXXXX";
        // mkdtemp replaces the X's in the string itself, so dir_ can be set only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // remove_all deletes a symbolic link and not its target, so the link to /dev/zero is harmless
    // here.
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return dir_ / name; }

    std::string Write(const std::string& name, const Bytes& bytes) const {
        WriteFile(Path(name), bytes);
        return Path(name);
    }

    fs::path dir_;
};

// 2 × 2, 24 bits: red, green over blue, white.
Bytes TwoByTwo() {
    BmpLayout layout;
    return EncodeBmp(layout, StoredPixels{2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}});
}

const TBitmap& TwoByTwoPicture() {
    static const TBitmap picture =
        PictureOf(2, 2, {PixelOf(clRed), PixelOf(0, 255, 0), PixelOf(clBlue), PixelOf(clWhite)});
    return picture;
}

TEST_F(PictureFile, LoadsBmpAndIconFilesWhateverTheExtensionCase) {
    TPicture picture;
    picture.LoadFromFile(Write("frame.BMP", TwoByTwo()));
    EXPECT_EQ(Difference(picture.Bitmap(), TwoByTwoPicture()), "");

    BmpLayout layout;
    const Bytes ico = WriteIco({EncodeIconImage(layout, StoredPixels{1, 1, {0x123456}})});
    picture.LoadFromFile(Write("icon.ico", ico));
    EXPECT_EQ(Difference(picture.Bitmap(), PictureOf(1, 1, {PixelOf(0x12, 0x34, 0x56)})), "");
}

TEST_F(PictureFile, FailedLoadKeepsTheOldPicture) {
    TPicture picture;
    picture.LoadFromFile(Write("good.bmp", TwoByTwo()));
    Bytes broken = TwoByTwo();
    // A row is 2 * 3 = 6 bytes padded to 8, so this drops exactly one of the two rows and leaves
    // the headers whole.
    broken.resize(broken.size() - 8);
    try {
        picture.LoadFromFile(Write("broken.bmp", broken));
        FAIL() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Bitmap image is not valid");
    }
    EXPECT_EQ(Difference(picture.Bitmap(), TwoByTwoPicture()), "");
}

// Kinds this layer cannot draw itself are read by the reader a higher layer
// installs for their extension; without one they are of an unknown kind.
TEST_F(PictureFile, InstalledReadersReadTheirKind) {
    std::vector<std::string> asked;
    // The reader holds a reference to the local list, so it has to be uninstalled before this test
    // returns.
    InstallPictureFileReader("wmf", [&asked](const std::string& fileName) {
        asked.push_back(fileName);
        if (fileName.find("bad") != std::string::npos) {
            throw Exception("Metafile is not valid");
        }
        return TwoByTwoPicture();
    });
    TPicture picture;
    // No such file is written: the installed reader gets the name alone, and the load must not
    // look for the file first.
    picture.LoadFromFile(Path("drawing.WmF"));
    EXPECT_EQ(Difference(picture.Bitmap(), TwoByTwoPicture()), "");
    // A picture unlike the one the reader returns, so that a failed load which still changed it
    // would show.
    picture.Assign(TBitmap(3, 3));
    try {
        picture.LoadFromFile(Path("bad.wmf"));
        // Unlike FAIL, this lets the test go on to uninstall the reader below.
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Metafile is not valid");
    }
    EXPECT_EQ(picture.Bitmap(), TBitmap(3, 3));
    // One call for each load, with the path spelled as the caller gave it.
    EXPECT_EQ(asked, (std::vector<std::string>{Path("drawing.WmF"), Path("bad.wmf")}));

    // An empty function removes the reader, and the extension is unknown again.
    InstallPictureFileReader("wmf", {});
    try {
        picture.LoadFromFile(Path("drawing.wmf"));
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unknown picture file extension (.wmf)");
    }
}

// Paths that are no regular file are refused at once (a FIFO must not
// block waiting for a writer, /dev/zero must not be read forever).
TEST_F(PictureFile, PathsThatAreNoRegularFileCannotBeOpened) {
    // The names all end in a known extension, so it is the file that gets refused and not its
    // kind. The pipes cover both the bitmap and the icon reader, and the link shows that its
    // target is what counts.
    fs::create_directory(Path("folder.bmp"));
    ASSERT_EQ(::mkfifo(Path("pipe.bmp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.ico").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Path("zero.bmp"));

    TPicture picture;
    picture.LoadFromFile(Write("good.bmp", TwoByTwo()));
    for (const char* name : {"missing.bmp", "folder.bmp", "pipe.bmp", "pipe.ico", "zero.bmp"}) {
        try {
            picture.LoadFromFile(Path(name));
            ADD_FAILURE() << name << " loaded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Cannot open file " + Path(name));
        }
        EXPECT_EQ(Difference(picture.Bitmap(), TwoByTwoPicture()), "") << name;
    }
}

} // namespace
