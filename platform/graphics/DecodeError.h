#pragma once

#include "Exception.h"
#include "Limits.h"

#include <string>

// Why a picture file was refused. The readers tell failures apart by kind,
// never by their text: the text is only what the user reads.
enum class DecodeErrorKind {
    NotValid, // the data is broken or of no known layout
    TooLarge, // beyond the size limit
};

// A refusal of a file's contents. I/O failures stay plain Exceptions, so a
// reader that passes over a bad image never mistakes a failing disk for one.
class DecodeError : public Exception {
public:
    DecodeError(DecodeErrorKind kind, const std::string& message)
        : Exception(message)
        , kind_(kind) {}

    DecodeErrorKind Kind() const { return kind_; }

private:
    DecodeErrorKind kind_;
};

inline DecodeError TooLargeError() {
    return {DecodeErrorKind::TooLarge, TooLargeMessage};
}
