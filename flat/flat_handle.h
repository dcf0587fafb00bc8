// Creation and destruction behind the flat functions' _Create and _Destroy.
#pragma once

#include "core/memory.h"
#include "vexadraw/results.h"
#include "vexadraw/types.h"

class CVexaDraw;

namespace vexa::flat {

// An object made against a missing context would reach through a null
// pointer in every operation, so none is made.
template <class T, class... Args>
T* CreateWithContext(CVexaDraw* draw, Args... args)
{
    return draw ? NewObject<T>(draw, args...) : nullptr;
}

template <class T>
HRESULT Destroy(T* object)
{
    if (!object) return E_INVALIDARG;
    DeleteObject(object);
    return VX_OK;
}

}  // namespace vexa::flat
