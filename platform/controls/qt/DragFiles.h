#pragma once

#include "platform/controls/TEvents.h"

class QMimeData;

// The file list a drag brings (its text/uri-list), in the list's order. A
// file: address names a file on this computer when its host is empty,
// "localhost" or this machine's name; every other address stays an address.
// Entries that are no address (no scheme) are left out; the result is empty
// when the drag brings no list or nothing but such entries.
DraggedFiles DragFilesOf(const QMimeData& data);
