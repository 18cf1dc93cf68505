// Prints how far two PNG pictures agree, as the metafile tests measure it:
// the figures in fixtures/README.md come from here.
// Usage: metafile_agreement GOT.png WANT.png [DIFFERENCE.png] [LEFT,TOP,RIGHT,BOTTOM ...]
//   each rectangle is left out of the comparison.

#include "PictureAgreement.h"
#include "PngPicture.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GOT.png WANT.png [DIFFERENCE.png] [L,T,R,B ...]\n",
                     argv[0]);
        return 2;
    }
    const TBitmap got = ReadPng(argv[1]);
    const TBitmap want = ReadPng(argv[2]);
    if (got.Empty() || want.Empty()) {
        std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    const char* differencePath = nullptr;
    std::vector<TRect> ignored;
    for (int i = 3; i < argc; ++i) {
        TRect r;
        if (std::string(argv[i]).ends_with(".png")) {
            differencePath = argv[i];
        } else if (std::sscanf(argv[i], "%d,%d,%d,%d", &r.Left, &r.Top, &r.Right, &r.Bottom) == 4) {
            ignored.push_back(r);
        } else {
            std::fprintf(stderr, "not a rectangle: %s\n", argv[i]);
            return 2;
        }
    }
    const agreement::Result r = agreement::Compare(got, want, ignored);
    std::printf("%dx%d vs %dx%d  unexplained %.3f%%  worst tile %.1f%% at (%d, %d)\n", got.Width(),
                got.Height(), want.Width(), want.Height(), r.Share * 100, r.WorstTile * 100,
                r.WorstTileX, r.WorstTileY);
    if (differencePath != nullptr &&
        !WritePng(agreement::DifferencePicture(got, r), differencePath)) {
        std::fprintf(stderr, "cannot write %s\n", differencePath);
        return 2;
    }
    return agreement::Disagreement(r).empty() ? 0 : 1;
}
