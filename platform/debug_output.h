// The debug output channel: the library's "Lost Surface" lines go here.
#pragma once

#include "VexaPlatform.h"

namespace vexa::platform {

void DebugOutput(const char* text);
void SetDebugSink(VXDEBUGSINK sink, void* context);

}  // namespace vexa::platform
