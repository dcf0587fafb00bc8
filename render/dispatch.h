// Runs the kernel instantiated for the context's native format.
#pragma once

#include <utility>

#include "core/pixel_format.h"
#include "core/surface_helper.h"

namespace vexa {

// Kernel<Format>::Run(args...) returns an HRESULT; VXERR_UNSUPPORTED when
// the context's format word names neither format.
template <template <class> class Kernel, class... Args>
HRESULT DispatchByFormat(const CVexaSurfaceHelper* helper, Args&&... args)
{
    HRESULT hr = VXERR_UNSUPPORTED;
    WithFormat(helper->display.dwDisplayFormat,
               [&](auto format) { hr = Kernel<decltype(format)>::Run(std::forward<Args>(args)...); });
    return hr;
}

}  // namespace vexa
