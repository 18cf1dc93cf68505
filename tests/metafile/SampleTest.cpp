// The fuzzer's seeds, a file for each family of records, all draw: a
// player that starts refusing one of its records shows here first.

#include "MetafilePictures.h"
#include "platform/graphics/Exception.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/support/MetafileSamples.h"

#include <gtest/gtest.h>

using namespace mfwriter;

TEST(MetafileSamples, EveryOneDrawsSomething) {
    for (const auto& [samples, kind] :
         {std::pair{EmfSamples(), MetafileKind::Emf}, std::pair{WmfSamples(), MetafileKind::Wmf}}) {
        for (const Sample& sample : samples) {
            try {
                EXPECT_NE(InkBox(ReadMetafile(sample.File, kind)), "none") << sample.Name;
            } catch (const Exception& e) {
                ADD_FAILURE() << sample.Name << ": " << e.Message();
            }
        }
    }
}
