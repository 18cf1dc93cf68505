/*
 * Logs the records passed over and remembers why the first unusable one failed, so that a file
 * that drew nothing can be refused with that reason once it has been played.
 */
#include "RecordSkips.h"

Q_LOGGING_CATEGORY(MetafileLog, "kadrolet.metafile", QtInfoMsg)

namespace gdi {

void RecordSkips::Unusable(const char* format, std::uint32_t type, std::size_t offset,
                           const DecodeError& why) {
    if (log_) {
        qCDebug(MetafileLog, "%s record 0x%x at byte %zu skipped: %s", format, type, offset,
                why.what());
    }
    if (!first_) {
        first_ = why;
    }
}

// Leaves first_ unset, so skips of this kind alone never refuse a file.
void RecordSkips::NotDrawn(const char* format, std::uint32_t type, std::size_t offset) const {
    if (log_) {
        qCDebug(MetafileLog, "%s record 0x%x at byte %zu skipped: not drawn by this program",
                format, type, offset);
    }
}

void RecordSkips::RefuseIfNothingDrawn(bool drew) const {
    if (first_ && !drew) {
        throw *first_;
    }
}

} // namespace gdi
