// An outside program built against an installed VexaDraw.
#include <VexaDraw.h>
#include <VexaPlatform.h>

#include <cstdio>
#include <cstring>

int main()
{
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    if (display.CreateOffscreenDisplay(0, 64, 48) != VX_OK) return 1;
    CVexaSurface sprite(&draw);
    if (sprite.CreateSurface(VXSURFACE_CLEAR, 16, 16) != VX_OK) return 2;
    DWORD native = 0;
    if (sprite.ColorrefToNative(0x00FFFFFF, &native) != VX_OK || native != 0xFFFF) return 3;
    if (VexaSetKernelLevel(VXKERNEL_SCALAR) != VX_OK || VexaGetKernelLevel() != VXKERNEL_SCALAR) return 4;
    // The installed headers and the library found at run time are one version.
    if (VexaGetVersion() != VEXADRAW_VERSION_NUMBER) return 5;
    if (std::strcmp(VexaResultName(VXERR_OUTOFBOUNDS), "VXERR_OUTOFBOUNDS") != 0) return 6;
    std::printf("consumer: VexaDraw %s, display %ux%u\n", VEXADRAW_VERSION, display.GetBackBuffer()->GetWidth(),
                display.GetBackBuffer()->GetHeight());
    return 0;
}
