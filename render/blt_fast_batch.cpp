// Many BltFast items from one source with one set of flags: every item is
// checked before the first is drawn, so that a batch either draws every
// item, exactly as its calls one by one would, or changes nothing.
#include "render/blt_fast_plan.h"
#include "surface/key_runs.h"

using namespace vexa;

HRESULT CVexaSurface::BltFastBatch(CVexaSurface* pSrcSurface, const _VXBLTBATCHITEM* pItems, DWORD dwItemCount,
                                   DWORD dwFlags, _VXBLTFASTFX* pBltFastFx, DWORD* pdwRefusedItem)
{
    if (pdwRefusedItem) *pdwRefusedItem = dwItemCount;
    if (!pSrcSurface || (!pItems && dwItemCount > 0)) return E_INVALIDARG;
    DropKeyRuns(this);
    BltFastPlan plan(this, pSrcSurface, dwFlags, pBltFastFx);
    BltFastItem item;
    for (DWORD i = 0; i < dwItemCount; ++i) {
        if (plan.FitsWholly(pItems[i].lX, pItems[i].lY, pItems[i].rcSrc)) continue;
        bool visible;
        if (HRESULT hr = plan.Check(pItems[i].lX, pItems[i].lY, pItems[i].rcSrc, &item, &visible); FAILED(hr)) {
            if (pdwRefusedItem) *pdwRefusedItem = i;
            return hr;
        }
    }
    // Plain items between two common surfaces that fit wholly are narrow
    // block copies drawn without the plan, as their own calls draw them; the
    // tests above hold for them all, and nothing a copy does changes the
    // surfaces' state.
    const VexaSurfaceInfo& destination = info;
    const VexaSurfaceInfo& source = pSrcSurface->info;
    const bool plainDirect = dwFlags == 0 && pSrcSurface != this &&
                             CommonSurfaces(VexaAccess::Helper(pDraw), destination, source);
    for (DWORD i = 0; i < dwItemCount; ++i) {
        const _VXBLTBATCHITEM& batchItem = pItems[i];
        if (plainDirect && FitsWholly(destination, source, batchItem.lX, batchItem.lY, batchItem.rcSrc) &&
            (batchItem.lX != 0 || batchItem.lY != 0)) {
            Plane<WORD> destinationPlane;
            Plane<const WORD> sourcePlane;
            Extent extent;
            if (DirectPlanes(destination, source, batchItem.lX, batchItem.lY, batchItem.rcSrc, &destinationPlane,
                             &sourcePlane, &extent) &&
                CopyNarrowRectDirect(destinationPlane, sourcePlane, extent))
                continue;
        }
        if (!plan.Place(pItems[i].lX, pItems[i].lY, pItems[i].rcSrc, &item)) continue;
        if (HRESULT hr = plan.Draw(item); FAILED(hr)) {
            if (pdwRefusedItem) *pdwRefusedItem = i;
            return hr;
        }
    }
    return VX_OK;
}
