// libjpeg and Little CMS are opened only when a picture needs them. This
// program links neither, so whatever maps them is the reader's own doing.

#include "platform/graphics/BmpReader.h"
#include "platform/graphics/Exception.h"
#include "platform/graphics/JpegLibrary.h"
#include "platform/graphics/LcmsLibrary.h"
#include "platform/graphics/SharedLibrary.h"

#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

const std::string SampleDir = KADROLET_CODEC_SAMPLE_DIR;

bool Mapped(const char* soname) {
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        ::dlclose(handle);
    }
    return handle != nullptr;
}

// Which libraries the process maps after decoding the file: 1 for libjpeg,
// 2 for Little CMS, 4 when either was mapped before.
int MappedAfterDecoding(const std::string& file) {
    const bool before = Mapped(JpegSoname) || Mapped(LcmsSoname);
    LoadBmpFile(SampleDir + "/" + file);
    return (Mapped(JpegSoname) ? 1 : 0) | (Mapped(LcmsSoname) ? 2 : 0) | (before ? 4 : 0);
}

struct LoadCase {
    const char* Name;
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.Name; }
    const char* File;
    int Mapped;
};

class CodecLoading : public testing::TestWithParam<LoadCase> {};

// Each file is decoded in a fresh process of its own, so no earlier test has
// mapped anything already.
TEST_P(CodecLoading, MapsOnlyTheLibrariesTheFileNeeds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(MappedAfterDecoding(GetParam().File)),
                testing::ExitedWithCode(GetParam().Mapped), "");
}

INSTANTIATE_TEST_SUITE_P(Bmp, CodecLoading,
                         testing::Values(LoadCase{"plain", "plain.bmp", 0},
                                         LoadCase{"jpeg_stream", "jpeg.bmp", 1},
                                         LoadCase{"png_stream", "png.bmp", 0},
                                         LoadCase{"colour_profile", "profile.bmp", 2}),
                         [](const auto& c) { return std::string(c.param.Name); });

struct MissingCase {
    const char* Name;
    friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.Name; }
    std::function<void()> Load;
    const char* Message;
};

class MissingLibrary : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingLibrary, IsRefusedNamingWhatIsMissing) {
    try {
        GetParam().Load();
        FAIL() << "loaded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loader, MissingLibrary,
    testing::Values(
        MissingCase{"jpeg_absent", [] { LoadJpegFunctions("libkadrolet-absent.so.0"); },
                    "Cannot load library libkadrolet-absent.so.0, needed for this picture"},
        MissingCase{"jpeg_without_its_functions", [] { LoadJpegFunctions("libc.so.6"); },
                    "Library libc.so.6 has no function jpeg_std_error, needed for this picture"},
        MissingCase{"lcms_absent", [] { LoadLcmsFunctions("libkadrolet-absent.so.0"); },
                    "Cannot load library libkadrolet-absent.so.0, needed for this picture"},
        MissingCase{"lcms_without_its_functions", [] { LoadLcmsFunctions("libc.so.6"); },
                    "Library libc.so.6 has no function cmsCreateContext, needed for this picture"}),
    [](const auto& c) { return std::string(c.param.Name); });

struct StandInCase {
    const char* Name;
    friend void PrintTo(const StandInCase& c, std::ostream* os) { *os << c.Name; }
    const char* StandIn;
    const char* File;
    const char* Message;
};

class StandInLibrary : public testing::TestWithParam<StandInCase> {};

// A library under the codec's soname that lacks its functions (loaded first
// by path, so the reader's lookup by soname finds it): the picture is
// refused with the message, in a process that carries on.
TEST_P(StandInLibrary, RefusesThePictureThatNeedsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto decode = [] {
        ASSERT_NE(::dlopen(GetParam().StandIn, RTLD_NOW | RTLD_LOCAL), nullptr) << ::dlerror();
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                LoadBmpFile(SampleDir + "/" + GetParam().File);
                std::exit(1);
            } catch (const Exception& e) {
                if (e.Message() != GetParam().Message) {
                    std::exit(2);
                }
            }
        }
        LoadBmpFile(SampleDir + "/plain.bmp");
        std::exit(0);
    };
    EXPECT_EXIT(decode(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Bmp, StandInLibrary,
    testing::Values(
        StandInCase{
            "jpeg", KADROLET_STAND_IN_JPEG, "jpeg.bmp",
            "Library libjpeg.so.62 has no function jpeg_std_error, needed for this picture"},
        StandInCase{
            "lcms", KADROLET_STAND_IN_LCMS, "profile.bmp",
            "Library liblcms2.so.2 has no function cmsCreateContext, needed for this picture"}),
    [](const auto& c) { return std::string(c.param.Name); });

} // namespace
