/*
 * Opens and closes key input for a drawing context and reports its key codes. Opening copies the
 * provider's default keys into the helper, whose bInputOpen flag then decides which list
 * GetKeyList reads.
 */
#include "core/access.h"
#include "system/key_provider.h"
#include "vexadraw/system.h"

using namespace vexa;

CVexaInput::CVexaInput(CVexaDraw* pDraw) : pDraw(pDraw) {}

// The result is dropped, since input that is already closed only gives VXERR_NOTLOCKED. The helper
// is reached through pDraw, which must therefore still be alive.
CVexaInput::~CVexaInput() { CloseInput(); }

HRESULT CVexaInput::OpenInput()
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    KeyProvider* provider = ReadyKeyProvider();
    if (!provider) return VXERR_INPUTFAILED;
    if (helper->bInputOpen) return VXERR_INPUTOPEN;
    provider->OpenInput();
    StoreKeyList(helper, provider->DefaultKeyList());
    helper->bInputOpen = TRUE;
    return VX_OK;
}

HRESULT CVexaInput::CloseInput()
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!helper->bInputOpen) return VXERR_NOTLOCKED;
    // Without a ready provider the call is skipped, but input is still marked closed.
    if (KeyProvider* provider = ReadyKeyProvider()) provider->CloseInput();
    helper->bInputOpen = FALSE;
    return VX_OK;
}

HRESULT CVexaInput::GetKeyList(_VXKEYLIST* pKeyList)
{
    if (!pKeyList) return E_INVALIDARG;
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);

    // The stored list keeps its codes after CloseInput, but only an open
    // input reports them; closed input reports the default keys, turned by
    // the stored list.
    const KeyEntries keys = helper->bInputOpen ? StoredKeyList(helper) : DefaultKeyList();
    // Only the four directions are turned: for VXORIENTATION_90 the stored up code is reported as
    // the stored left code.
    pKeyList->dwUp = VexaRotateKey(helper, keys[kKeyUp].wKey);
    pKeyList->dwDown = VexaRotateKey(helper, keys[kKeyDown].wKey);
    pKeyList->dwLeft = VexaRotateKey(helper, keys[kKeyLeft].wKey);
    pKeyList->dwRight = VexaRotateKey(helper, keys[kKeyRight].wKey);
    pKeyList->dwStart = keys[kKeyStart].wKey;
    pKeyList->dwButton1 = keys[kKeyButton1].wKey;
    pKeyList->dwButton2 = keys[kKeyButton2].wKey;
    pKeyList->dwButton3 = keys[kKeyButton3].wKey;
    return VX_OK;
}
