// Results that a test makes the next platform calls give, so that every
// failure path of the library can be reached. One plan for the process,
// under a lock: calls on every thread count it down.
#pragma once

#include "VexaPlatform.h"

namespace vexa::platform {

// True when an injected result is due for operation: *result receives it and
// the operation fails without doing anything.
bool TakeInjected(DWORD operation, HRESULT* result);
void InjectResult(DWORD operation, HRESULT result, DWORD skip, DWORD count);
void ClearInjections();

}  // namespace vexa::platform
