#pragma once

#include "GdiState.h"
#include "MetafileError.h"

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace gdi {

// Makes the object the device context's current one of its kind; an empty
// object changes nothing.
inline void SelectInto(const Object& object, DeviceContext& dc) {
    if (const auto* pen = std::get_if<Pen>(&object)) {
        dc.CurrentPen = *pen;
    } else if (const auto* brush = std::get_if<Brush>(&object)) {
        dc.CurrentBrush = *brush;
    } else if (const auto* font = std::get_if<Font>(&object)) {
        dc.CurrentFont = *font;
    }
}

// The slots that creating records fill and selecting records read. Its size
// comes from the file's header (at most 65535 slots); an index beyond it
// makes the record that names it unusable, an empty slot selects nothing,
// as the device interface ignores such a call.
class ObjectTable {
public:
    explicit ObjectTable(std::size_t size)
        : slots_(size) {}

    void Put(std::uint32_t index, Object object) { Entry(index) = Slot(std::move(object)); }

    // Into the lowest free slot, as classic metafiles number their objects.
    void PutFirstFree(Object object) {
        for (Slot& slot : slots_) {
            if (!slot.Used) {
                slot = Slot(std::move(object));
                return;
            }
        }
        throw InvalidMetafile();
    }

    void Delete(std::uint32_t index) { Entry(index) = Slot{}; }

    void Select(std::uint32_t index, DeviceContext& dc) { SelectInto(Entry(index).Value, dc); }

    const Object& At(std::uint32_t index) { return Entry(index).Value; }

private:
    struct Slot {
        Slot() = default;
        explicit Slot(Object value)
            : Value(std::move(value))
            , Used(true) {}
        Object Value;
        bool Used = false;
    };

    Slot& Entry(std::uint32_t index) {
        if (index >= slots_.size()) {
            throw InvalidMetafile();
        }
        return slots_[index];
    }

    std::vector<Slot> slots_;
};

} // namespace gdi
