// The flat functions that make, destroy and convert handles.
#include <VexaDraw.h>

#include "flat/flat_handle.h"

using namespace vexa;
using namespace vexa::flat;

// A context whose state could not be built is of no use to a flat caller,
// who has no other way to learn it: it counts as memory running out.
CVexaDraw* CVexaDraw_Create(void)
{
    CVexaDraw* draw = NewObject<CVexaDraw>();
    if (draw && !draw->IsInitialized()) DeleteObject(draw);
    return draw;
}
// Destroy gets a copy of the pointer, so the caller's handle keeps its old value and must not be
// used or destroyed again; only null is caught, with E_INVALIDARG. Objects made with this context
// reach through it when they work, so destroy them before it.
HRESULT CVexaDraw_Destroy(CVexaDraw* draw) { return Destroy(draw); }

// A null context gives a null handle, and so does a failed allocation; the caller cannot tell the
// two apart. The new object has no picture yet: that takes one of the CreateSurface functions.
CVexaSurface* CVexaSurface_Create(CVexaDraw* draw) { return CreateWithContext<CVexaSurface>(draw); }
HRESULT CVexaSurface_Destroy(CVexaSurface* surface) { return Destroy(surface); }
CVexaDisplay* CVexaDisplay_Create(CVexaDraw* draw) { return CreateWithContext<CVexaDisplay>(draw); }
HRESULT CVexaDisplay_Destroy(CVexaDisplay* display) { return Destroy(display); }
CVexaMaskSurface* CVexaMaskSurface_Create(CVexaDraw* draw) { return CreateWithContext<CVexaMaskSurface>(draw); }
HRESULT CVexaMaskSurface_Destroy(CVexaMaskSurface* mask) { return Destroy(mask); }
CVexaBitmapFont* CVexaBitmapFont_Create(CVexaDraw* draw) { return CreateWithContext<CVexaBitmapFont>(draw); }
HRESULT CVexaBitmapFont_Destroy(CVexaBitmapFont* font) { return Destroy(font); }
CVexaRGBASurface* CVexaRGBASurface_Create(CVexaDraw* draw) { return CreateWithContext<CVexaRGBASurface>(draw); }
HRESULT CVexaRGBASurface_Destroy(CVexaRGBASurface* surface) { return Destroy(surface); }
CVexaCursor* CVexaCursor_Create(CVexaDraw* draw) { return CreateWithContext<CVexaCursor>(draw); }
HRESULT CVexaCursor_Destroy(CVexaCursor* cursor) { return Destroy(cursor); }
CVexaGradient* CVexaGradient_Create(CVexaDraw* draw) { return CreateWithContext<CVexaGradient>(draw); }
// A constructor returns no HRESULT, so a null handle is the one failure that shows here.
// CVexaGradient_Create followed by CVexaGradient_CreateGradient takes the same three values and
// does return a result.
CVexaGradient* CVexaGradient_CreateWithParameters(CVexaDraw* draw, DWORD numPixels, DWORD firstColor,
                                                  DWORD lastColor)
{
    return CreateWithContext<CVexaGradient>(draw, numPixels, firstColor, lastColor);
}
HRESULT CVexaGradient_Destroy(CVexaGradient* gradient) { return Destroy(gradient); }
CVexaInput* CVexaInput_Create(CVexaDraw* draw) { return CreateWithContext<CVexaInput>(draw); }
HRESULT CVexaInput_Destroy(CVexaInput* input) { return Destroy(input); }
CVexaTimer* CVexaTimer_Create(CVexaDraw* draw) { return CreateWithContext<CVexaTimer>(draw); }
HRESULT CVexaTimer_Destroy(CVexaTimer* timer) { return Destroy(timer); }
// Archives and file objects need no drawing context, so they are made directly; a file object
// meets its archive only when it is opened.
CVexaVFS* CVexaVFS_Create(void) { return NewObject<CVexaVFS>(); }
HRESULT CVexaVFS_Destroy(CVexaVFS* vfs) { return Destroy(vfs); }
CVexaFileBuffer* CVexaFileBuffer_Create(void) { return NewObject<CVexaFileBuffer>(); }
HRESULT CVexaFileBuffer_Destroy(CVexaFileBuffer* file) { return Destroy(file); }
CVexaFileStream* CVexaFileStream_Create(void) { return NewObject<CVexaFileStream>(); }
HRESULT CVexaFileStream_Destroy(CVexaFileStream* file) { return Destroy(file); }

// A display is a CVexaSurface by inheritance, and the conversion is done here because a caller
// without the class definitions cannot do it. The result is the same object, not a new one: it
// dies with the display and must not be destroyed as well. Null stays null.
CVexaSurface* CVexaDisplay_GetSurface(CVexaDisplay* display) { return display; }
CVexaSurface* CVexaMaskSurface_GetSurface(CVexaMaskSurface* mask) { return mask; }
CVexaSurface* CVexaBitmapFont_GetSurface(CVexaBitmapFont* font) { return font; }
// A cursor derives from the RGBA kind of surface, so its handle converts to that type and goes to
// the CVexaRGBASurface functions, not the CVexaSurface ones.
CVexaRGBASurface* CVexaCursor_GetRGBASurface(CVexaCursor* cursor) { return cursor; }
