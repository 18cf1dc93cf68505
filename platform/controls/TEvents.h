#pragma once

#include <functional>
#include <string>
#include <vector>

class TObject;

using TNotifyEvent = std::function<void(TObject& Sender)>;

// One entry of the file list a drag brings: a file on this computer by its
// path, or anything else (http:, sftp:, another machine's file: ...) by its
// address, shown without a password, with Local false.
struct DraggedFile {
    std::string Name;
    bool Local = false;
    friend bool operator==(const DraggedFile&, const DraggedFile&) = default;
};
using DraggedFiles = std::vector<DraggedFile>;

// Asked when a drag of files enters a control and as it moves over it, at
// (X, Y) in the control. Accept comes in true; false refuses the drop there,
// and the pointer says so.
using TDragOverEvent =
    std::function<void(TObject& Sender, const DraggedFiles& Files, int X, int Y, bool& Accept)>;

// The files dropped onto a control, in the drag's order.
using TDragDropEvent =
    std::function<void(TObject& Sender, const DraggedFiles& Files, int X, int Y)>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and buttons held during a mouse or key event, as bit flags.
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

// Virtual key codes of a key event: the keyboard's keys by what they do,
// whatever the layout. Letters and digits are their upper-case ASCII codes.
using TKeyCode = unsigned short;
enum : TKeyCode {
    vkBack = 0x08,
    vkTab = 0x09,
    vkReturn = 0x0D,
    vkEscape = 0x1B,
    vkSpace = 0x20,
    vkPrior = 0x21,
    vkNext = 0x22,
    vkEnd = 0x23,
    vkHome = 0x24,
    vkLeft = 0x25,
    vkUp = 0x26,
    vkRight = 0x27,
    vkDown = 0x28,
    vkInsert = 0x2D,
    vkDelete = 0x2E,
    vk0 = 0x30,
    vkA = 0x41,
    vkF1 = 0x70,
};

// A key pressed while the control has the focus. A handler that acts on the
// key sets Key to 0, and the control then does nothing more with it.
using TKeyEvent = std::function<void(TObject& Sender, TKeyCode& Key, TShiftState Shift)>;
