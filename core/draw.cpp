/*
 * Builds and tears down the helper behind a context, with its two surface adapters and two system
 * fonts. The constructor makes them one after another and gives everything up when one is missing,
 * so callers test IsInitialized to learn whether it worked. Constructor failure and destruction
 * share FreeResources.
 */
#include "core/memory.h"
#include "core/surface_helper.h"

CVexaDraw::CVexaDraw() : pHelper(nullptr)
{
    CVexaSurfaceHelper* helper = vexa::NewObject<CVexaSurfaceHelper>();
    if (!helper) return;
    // Set before the fonts are made, because they receive this context and may reach the helper
    // through it.
    pHelper = helper;

    helper->pAdapter555 = vexa::NewObject<CVexaSurfaceAdapter<CVexaDisplay555>>();
    // Each step runs only if the one before succeeded. A failure leaves the later pointers as the
    // helper's construction set them, so they must start out null for the last test to notice it.
    if (helper->pAdapter555) helper->pAdapter565 = vexa::NewObject<CVexaSurfaceAdapter<CVexaDisplay565>>();
    if (helper->pAdapter565) helper->pSystemFont = vexa::NewObject<CVexaBitmapFont>(this);
    if (helper->pSystemFont) helper->pSystemFontBorder = vexa::NewObject<CVexaBitmapFont>(this);
    if (!helper->pSystemFontBorder) FreeResources();
}

CVexaDraw::~CVexaDraw() { FreeResources(); }

BOOL CVexaDraw::IsInitialized() { return pHelper != nullptr ? TRUE : FALSE; }

void CVexaDraw::FreeResources()
{
    if (!pHelper) return;
    vexa::DeleteObject(pHelper->pAdapter555);
    vexa::DeleteObject(pHelper->pAdapter565);
    vexa::DeleteObject(pHelper->pSystemFont);
    vexa::DeleteObject(pHelper->pSystemFontBorder);
    // IsInitialized and the destructor's second pass through here rely on DeleteObject leaving
    // pHelper null.
    vexa::DeleteObject(pHelper);
}
