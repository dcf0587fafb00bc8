// Runs the kernel instantiated for the context's native format.
#pragma once

#include <utility>

#include "core/pixel_format.h"
#include "core/surface_helper.h"

namespace vexa {

// Kernel<Format>::Run(args...) returns an HRESULT.
template <template <class> class Kernel, class... Args>
HRESULT DispatchByFormat(const CVexaSurfaceHelper* helper, Args&&... args)
{
    switch (FormatOf(helper->display.dwDisplayFormat)) {
    case NativeFormat::k555: return Kernel<CVexaDisplay555>::Run(std::forward<Args>(args)...);
    case NativeFormat::k565: return Kernel<CVexaDisplay565>::Run(std::forward<Args>(args)...);
    default: return VXERR_UNSUPPORTED;
    }
}

}  // namespace vexa
