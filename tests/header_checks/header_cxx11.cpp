// Compiled as strict C++11: applications need not build with C++20.
#include <VexaDraw.h>
#include <VexaPlatform.h>

HRESULT VexaDrawCxx11Check(CVexaSurface* surface)
{
    return surface->CreateSurface(0, 0, 0);
}
