// Internal access to the fields of the exported classes. The classes keep
// their data private to applications; library code reaches it through here.
#pragma once

#include "core/surface_helper.h"
#include "vexadraw/vfs.h"

// Gives library code static accessors that forward straight to private members of the exported
// classes. It holds no state and checks nothing, so each pointer passed in must be valid.
// Accessors returning a reference let the caller change the member in place; the others hand out a
// copy of the value or pointer, or forward a call.
struct VexaAccess {
    static CVexaSurfaceHelper* Helper(CVexaDraw* draw) { return draw->pHelper; }
    // A surface reaches the helper through its draw object, which must therefore still exist.
    static CVexaSurfaceHelper* Helper(CVexaSurface* surface) { return surface->pDraw->pHelper; }

    static VexaSurfaceInfo& Info(CVexaSurface* surface) { return surface->info; }
    static DWORD& ObjectFlags(CVexaSurface* surface) { return surface->dwObjectFlags; }
    static HRESULT FreeResources(CVexaSurface* surface) { return surface->FreeResources(); }
    static HBITMAP DCBitmap(CVexaSurface* surface) { return surface->hDCBitmap; }
    // A reference to the pointer itself, so callers can replace or clear it as well as read it.
    static VexaKeyRuns*& KeyRuns(CVexaSurface* surface) { return surface->pKeyRuns; }

    static VexaSurfaceInfo& Info(CVexaRGBASurface* surface) { return surface->info; }
    static CVexaSurfaceHelper* Helper(CVexaRGBASurface* surface) { return surface->pDraw->pHelper; }

    static CVexaSurface* BackBuffer(CVexaDisplay* display) { return display->pBackBuffer; }

    static VexaGlyphTables& GlyphTables(CVexaBitmapFont* font) { return font->glyphTables; }

    // The gradient, file system and file accessors take const objects and return values or
    // pointers to const, so they allow reading only.
    static const WORD* ForwardTable(const CVexaGradient* gradient) { return gradient->pForwardTable; }
    static const WORD* BackwardTable(const CVexaGradient* gradient) { return gradient->pBackwardTable; }
    static DWORD NumPixels(const CVexaGradient* gradient) { return gradient->dwNumPixels; }

    static const VexaVfsEntry* Root(const CVexaVFS* vfs) { return vfs->pRoot; }
    static const VexaMappedFile* Mapping(const CVexaVFS* vfs) { return vfs->pMapping; }
    static DWORD OpenFileCount(const CVexaVFS* vfs) { return vfs->dwOpenFileCount; }
    static const BYTE* StoredData(const CVexaFile* file) { return file->pData; }
    static DWORD PackedSize(const CVexaFile* file) { return file->dwPackedSize; }
};
