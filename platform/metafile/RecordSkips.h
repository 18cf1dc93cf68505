#pragma once

// Records the players pass over. A record whose own contents cannot be
// used (a count past its end, a bitmap that does not decode, an object
// index that names nothing) is skipped and the rest of the file drawn, as
// the device interface plays on after a failing call. Each skip is logged
// in the category kadrolet.metafile, which is off by default:
//   QT_LOGGING_RULES="kadrolet.metafile.debug=true"

#include "platform/graphics/DecodeError.h"

#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(MetafileLog)

namespace gdi {

class RecordSkips {
public:
    // A pass that only measures the picture logs nothing: the drawing
    // pass after it logs the same records.
    explicit RecordSkips(bool log = true)
        : log_(log) {}

    // The record of the given type at the given offset in the file could
    // not be used, for the reason given.
    void Unusable(const char* format, std::uint32_t type, std::size_t offset,
                  const DecodeError& why);

    // The record is of a kind the program does not draw.
    void NotDrawn(const char* format, std::uint32_t type, std::size_t offset) const;

    // A file of which records were skipped and nothing else drew is
    // refused, with the first skipped record's reason.
    void RefuseIfNothingDrawn(bool drew) const;

private:
    bool log_;
    std::optional<DecodeError> first_;
};

} // namespace gdi
