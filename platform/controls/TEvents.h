#pragma once

#include <functional>
#include <string>
#include <vector>

class TObject;

using TNotifyEvent = std::function<void(TObject& Sender)>;

// One entry of the file list a drag brings: a file on this computer by its
// path, or anything else (http:, sftp:, another machine's file: ...) by its
// address, shown without a password, with Local false.
struct TDragFile {
    std::string Name;
    bool Local = false;
    friend bool operator==(const TDragFile&, const TDragFile&) = default;
};
using TDragFiles = std::vector<TDragFile>;

// Asked when a drag of files enters a control and as it moves over it, at
// (X, Y) in the control. Accept comes in true; false refuses the drop there,
// and the pointer says so.
using TDragOverEvent =
    std::function<void(TObject& Sender, const TDragFiles& Files, int X, int Y, bool& Accept)>;

// The files dropped onto a control, in the drag's order.
using TDragDropEvent = std::function<void(TObject& Sender, const TDragFiles& Files, int X, int Y)>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and buttons held during a mouse event, as bit flags.
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
};
using TShiftState = unsigned;

using TMouseEvent =
    std::function<void(TObject& Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
