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
    for (DWORD i = 0; i < dwItemCount; ++i) {
        if (!plan.Place(pItems[i].lX, pItems[i].lY, pItems[i].rcSrc, &item)) continue;
        if (HRESULT hr = plan.Draw(item); FAILED(hr)) {
            if (pdwRefusedItem) *pdwRefusedItem = i;
            return hr;
        }
    }
    return VX_OK;
}
