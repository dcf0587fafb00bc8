// Module resources: stores of byte blocks named by an integer identifier and
// an integer or string type, which programs fill through the host API and
// pass to the library as module handles.
#pragma once

#include "VexaPlatform.h"

namespace vexa::platform {

// A type given as VXINTRESOURCE(n) rather than as a string.
inline bool IsIntegerResource(const WCHAR* type) { return (reinterpret_cast<uintptr_t>(type) >> 16) == 0; }

// The bytes of a resource of a live module; false when there is none. type
// is an integer type or a string.
bool FindModuleResource(HINSTANCE module, DWORD id, const WCHAR* type, const BYTE** data, DWORD* size);

}  // namespace vexa::platform
