#pragma once

#include "platform/graphics/Exception.h"
#include "tests/support/BmpWriter.h"

#include <ostream>
#include <string>

// A file a reader must refuse, and the message it must refuse it with.
struct HostileCase {
    const char* Name;
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.Name; }
    bmpwriter::Bytes File;
    const char* Message;
};

// The message the decoder refuses the file with, or "decoded" when it takes it.
template <class Decode> std::string RefusalOf(Decode decode, const bmpwriter::Bytes& file) {
    try {
        decode(file);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "decoded";
}
