#pragma once

#include <stdexcept>

// An encoder library refused the frames; SaveAnimation names the file in the
// message the user reads.
class EncoderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
