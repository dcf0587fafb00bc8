// The state checks every drawing operation makes of its surfaces after
// clipping. Each check runs over all the surfaces given, in order, before the
// next check: a missing buffer anywhere is reported before a lock anywhere.
#pragma once

#include <initializer_list>

#include "surface/surface_state.h"

namespace vexa {

inline HRESULT ValidateSurfaces(const CVexaSurfaceHelper* helper, std::initializer_list<const VexaSurfaceInfo*> surfaces)
{
    for (const VexaSurfaceInfo* info : surfaces)
        if (!IsCreated(*info)) return VXERR_NOTINITIALIZED;
    for (const VexaSurfaceInfo* info : surfaces)
        if (IsLocked(*info)) return VXERR_LOCKEDSURFACES;
    if (!IsDisplayOpen(helper)) return VXERR_UNSUPPORTED;
    for (const VexaSurfaceInfo* info : surfaces)
        if (!MatchesOrientation(*info, helper)) return VXERR_UNSUPPORTED;
    return VX_OK;
}

}  // namespace vexa
