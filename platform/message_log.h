// The message boxes a window system was asked to show, kept for the host API
// to read back: the first records in full, and a count of all of them.
#pragma once

#include "VexaPlatform.h"

namespace vexa::platform {

class MessageLog {
public:
    // Prints the message to the standard error stream and records it while
    // there is room.
    void Record(HWND owner, const char* caption, const char* text, DWORD style);
    // Every message recorded, also those past the room.
    DWORD Count() const { return count; }
    // False past the records kept.
    bool Get(DWORD index, VXMESSAGE* message) const;
    void Clear() { count = 0; }

private:
    static constexpr DWORD kRecords = 64;

    VXMESSAGE records[kRecords] = {};
    DWORD count = 0;
};

}  // namespace vexa::platform
