#pragma once

#include "platform/graphics/DecodeError.h"

// The refusals of a metafile's contents. Broken data of any kind is "not
// valid"; a file that asks for more work than any drawing needs is "too
// complex"; a picture beyond the size limit is refused as a bitmap that
// large would be.
inline constexpr const char* MetafileInvalidMessage = "Metafile is not valid";
inline constexpr const char* MetafileTooComplexMessage = "Metafile is too complex to draw";

inline DecodeError InvalidMetafile() {
    return {DecodeErrorKind::NotValid, MetafileInvalidMessage};
}

// Past the drawing bounds the whole file is refused: a player never skips
// one record for it, as it does a record it cannot use.
class TooComplexError : public DecodeError {
public:
    TooComplexError()
        : DecodeError(DecodeErrorKind::TooLarge, MetafileTooComplexMessage) {}
};

inline TooComplexError TooComplexMetafile() {
    return {};
}
