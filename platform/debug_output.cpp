#include "platform/debug_output.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace vexa::platform {

namespace {

void WriteToStandardError(const char* text, void*)
{
    const size_t length = std::strlen(text);
    std::fputs(text, stderr);
    if (length == 0 || text[length - 1] != '\n') std::fputc('\n', stderr);
}

VXDEBUGSINK debugSink = WriteToStandardError;
void* debugContext = nullptr;
// Held while a line is written and while the sink changes: lines from
// several threads never interleave, and once SetDebugSink returns the sink
// it replaced is not called again. Recursive, so that a sink may write or
// change the sink itself.
std::recursive_mutex debugMutex;

}  // namespace

void DebugOutput(const char* text)
{
    const std::lock_guard lock(debugMutex);
    debugSink(text, debugContext);
}

void SetDebugSink(VXDEBUGSINK sink, void* context)
{
    const std::lock_guard lock(debugMutex);
    debugSink = sink ? sink : WriteToStandardError;
    debugContext = sink ? context : nullptr;
}

}  // namespace vexa::platform
