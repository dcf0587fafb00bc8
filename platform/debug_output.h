// The debug output channel: the library's "Lost Surface" lines go here.
// Both functions take the same lock, so lines from several threads reach the
// sink one at a time.
#pragma once

#include "VexaPlatform.h"

namespace vexa::platform {

void DebugOutput(const char* text);
void SetDebugSink(VXDEBUGSINK sink, void* context);

}  // namespace vexa::platform
