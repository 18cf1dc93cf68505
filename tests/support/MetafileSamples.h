#pragma once

// Small metafiles that between them hold every kind of record the players
// draw, each file a few records of one family (shapes, paths, text …):
// the fuzzer's seeds, and files every build must draw.

#include "tests/support/MetafileWriter.h"

#include <string>
#include <vector>

namespace mfwriter {

struct Sample {
    std::string Name;
    Bytes File;
};

std::vector<Sample> EmfSamples();
std::vector<Sample> WmfSamples();

} // namespace mfwriter
