/*
 * Keeps a bounded record of messages: recording echoes each one to standard error and copies its
 * text into fixed buffers, and reading hands back copies by index.
 */
#include "platform/message_log.h"

#include <algorithm>
#include <cstdio>

namespace vexa::platform {

namespace {

// Cut to fit and always terminated.
void CopyText(char* to, size_t size, const char* text) { std::snprintf(to, size, "%s", text ? text : ""); }

}  // namespace

void MessageLog::Record(HWND owner, const char* caption, const char* text, DWORD style)
{
    std::fprintf(stderr, "[message box] %s: %s\n", caption ? caption : "", text ? text : "");
    if (count < kRecords) {
        VXMESSAGE& record = records[count];
        record.hOwner = owner;
        record.dwStyle = style;
        CopyText(record.szCaption, sizeof record.szCaption, caption);
        CopyText(record.szText, sizeof record.szText, text);
    }
    ++count;
}

bool MessageLog::Get(DWORD index, VXMESSAGE* message) const
{
    // count runs on past kRecords once the array is full, so the smaller of the two bounds the
    // index.
    if (!message || index >= std::min(count, kRecords)) return false;
    *message = records[index];
    return true;
}

}  // namespace vexa::platform
