#include "platform/debug_output.h"

#include <cstdio>
#include <cstring>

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

}  // namespace

void DebugOutput(const char* text) { debugSink(text, debugContext); }

void SetDebugSink(VXDEBUGSINK sink, void* context)
{
    debugSink = sink ? sink : WriteToStandardError;
    debugContext = sink ? context : nullptr;
}

}  // namespace vexa::platform
