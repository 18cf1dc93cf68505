// The metafiles Inkscape and LibreOffice wrote draw as both programs draw
// them, wherever each draws them right (RealMetafiles.h says where not).
// Our drawings and, for a disagreement, a picture of what is unexplained are
// left in the build tree (renderings/) to be looked at.

#include "PictureAgreement.h"
#include "PngPicture.h"
#include "RealMetafiles.h"
#include "platform/graphics/Exception.h"
#include "platform/metafile/MetafileReader.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

const std::string OutputDir = KADROLET_METAFILE_OUTPUT_DIR;

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class RealMetafiles : public testing::TestWithParam<RealMetafile> {};

TEST_P(RealMetafiles, DrawAsBothRenderersDoWhereEachIsRight) {
    const RealMetafile& m = GetParam();
    const std::vector<std::uint8_t> bytes = ReadBytes(m.Path());
    ASSERT_FALSE(bytes.empty()) << m.Path();
    const MetafileKind kind =
        std::string(m.Name).ends_with(".emf") ? MetafileKind::Emf : MetafileKind::Wmf;
    TBitmap got;
    try {
        got = ReadMetafile(bytes, kind);
    } catch (const Exception& e) {
        FAIL() << m.Name << " refused: " << e.Message();
    }
    std::filesystem::create_directories(OutputDir);
    const std::string stem = OutputDir + "/" + m.Name;
    WritePng(got, stem + ".ours.png");

    struct Reference {
        const char* Renderer;
        const char* Suffix;
        TBitmap Picture;
        const std::vector<TRect>& Wrong;
    };
    const Reference references[] = {
        {"LibreOffice", "lo", m.LibreOfficeReference(), m.LibreOfficeWrong},
        {"Inkscape", "ink", m.InkscapeReference(), m.InkscapeWrong},
    };
    for (const Reference& ref : references) {
        ASSERT_FALSE(ref.Picture.Empty()) << ref.Renderer << "'s reference of " << m.Name;
        const agreement::Result r = agreement::Compare(got, ref.Picture, ref.Wrong);
        const std::string difference = stem + ".vs-" + ref.Suffix + ".png";
        std::cout << m.Name << ": " << got.Width() << "x" << got.Height() << ", against "
                  << ref.Renderer << "'s " << ref.Picture.Width() << "x" << ref.Picture.Height()
                  << ": " << r.Share * 100 << "% unexplained, " << r.WorstTile * 100
                  << "% in the worst tile\n";
        const std::string wrong = agreement::Disagreement(r);
        if (!wrong.empty()) {
            WritePng(agreement::DifferencePicture(got, r), difference);
        }
        EXPECT_EQ(wrong, "") << "against " << ref.Renderer << "'s rendering; unexplained pixels"
                             << " in red: " << difference;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealMetafiles, testing::ValuesIn(realmetafile::All),
                         [](const auto& c) { return realmetafile::TestName(c.param); });

} // namespace
