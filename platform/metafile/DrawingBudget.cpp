#include "DrawingBudget.h"

#include "MetafileError.h"

#include <cmath>

void DrawingBudget::Charge(std::int64_t& spent, std::int64_t n, std::int64_t bound) {
    // Both are at most the bound here, so neither sum nor test overflows.
    if (n < 0 || n > bound - spent) {
        throw TooComplexMetafile();
    }
    spent += n;
}

void DrawingBudget::Pixels(double n) {
    if (!(n >= 0) || n > static_cast<double>(bounds_.Pixels - spent_.Pixels)) {
        throw TooComplexMetafile();
    }
    Charge(spent_.Pixels, static_cast<std::int64_t>(std::ceil(n)), bounds_.Pixels);
}
