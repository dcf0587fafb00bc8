// The name and explanation of every result code the library returns.
#include "vexadraw/result_text.h"

#include <cstdio>

#include "vexadraw/results.h"

namespace {

// Both pointers refer to string literals, which live as long as the program, so a caller may keep
// what the lookups return for a listed code.
struct ResultDescription {
    HRESULT code;
    const char* name;
    const char* text;
};

// The # operator spells the argument as written, before macro expansion, while the first field
// takes its value. The entry for E_FAIL thus holds the number and the name "E_FAIL", and the two
// cannot drift apart.
#define VEXA_RESULT(code, text) {code, #code, text}

// The search runs from the top, so if two entries had the same value, the upper one would supply
// name and text for both. A code without an entry is reported only as a hexadecimal number.
constexpr ResultDescription kResults[] = {
    VEXA_RESULT(VX_OK, "The operation succeeded."),
    VEXA_RESULT(VX_FRAMETIMEOVERFLOW,
                "The frame took longer than its time budget, so the timer restarted its schedule without sleeping."),
    VEXA_RESULT(VXERR_NOTLOCKED,
                "There was nothing to release: the surface is not locked, the display is not suspended or input "
                "is not open."),
    VEXA_RESULT(VXERR_INVALIDDC, "The surface holds no device context bitmap to release."),
    VEXA_RESULT(VXERR_DCOUTSTANDING,
                "A device context taken with GetDC is still held and must be released with ReleaseDC first."),
    VEXA_RESULT(VXERR_GETDCFAILED, "The memory device context of the surface could not be created."),
    VEXA_RESULT(VXERR_FILEWRITE, "The output file could not be created or written."),
    VEXA_RESULT(VXERR_FILENOTFOUND, "The image file could not be opened, or the module holds no such resource."),
    VEXA_RESULT(VXERR_INVALIDBITMAP,
                "The data is not an image the loaders support, or the resource could not be sized or loaded."),
    VEXA_RESULT(VXERR_NOTINITIALIZED,
                "The object has not been created yet: a surface without pixels, a display that is not open, a font "
                "without glyphs or a timer that was not started."),
    VEXA_RESULT(VXERR_INVALIDSURFACE,
                "The operation is refused on a surface that the display owns, or the window's device context could "
                "not be obtained."),
    VEXA_RESULT(VXERR_UNSUPPORTED,
                "No display is open, the surface was laid out for another orientation, or this display does not "
                "offer the operation."),
    VEXA_RESULT(VXERR_DISPLAYOPEN, "A display is already open and must be closed first."),
    VEXA_RESULT(VXERR_LOCKEDSURFACES, "The surface is locked by GetBuffer or GetDC, or the display is suspended."),
    VEXA_RESULT(VXERR_INPUTOPEN, "Keyboard input is already open."),
    VEXA_RESULT(VXERR_OUTOFBOUNDS,
                "A rectangle or position lies outside the surface or is empty, and a surface without a clip "
                "rectangle refuses anything that crosses its edge."),
    VEXA_RESULT(VXERR_INVALIDMODE, "The display mode names no orientation."),
    VEXA_RESULT(VXERR_UNSUPPORTEDMODE, "The display hardware does not offer the requested mode or bit depth."),
    VEXA_RESULT(VXERR_INPUTFAILED, "The keyboard input layer could not be set up."),
    VEXA_RESULT(VXERR_NOVIDEOHW, "No video hardware answered: there is no display to reach, or the query failed."),
    VEXA_RESULT(VXERR_NOTVIDEOSURFACE, "The surface does not live in video memory."),
    VEXA_RESULT(VXERR_SURFACELOST,
                "Video-memory surfaces were lost and must be restored with RestoreAllVideoSurfaces and redrawn."),
    VEXA_RESULT(VXERR_VIDEOOPERATION, "A video operation of the platform (lock, unlock, clip list, blit or flip) failed."),
    VEXA_RESULT(VXERR_VFSNOTFOUND, "The archive file could not be opened."),
    VEXA_RESULT(VXERR_INVALIDVFS, "The archive object holds no open archive."),
    VEXA_RESULT(VXERR_FILENOTINVFS, "The archive holds no file under that path."),
    VEXA_RESULT(VXERR_VFSHEADER, "The file is not an archive: it does not begin with \"VXvf\"."),
    VEXA_RESULT(VXERR_VFSVERSION, "The archive has a format version other than 1."),
    VEXA_RESULT(VXERR_VFSCORRUPT, "The archive is corrupt: its directory or its file data runs past its end."),
    VEXA_RESULT(VXERR_DECOMPRESS, "Compressed data in the archive is corrupt and cannot be inflated."),
    VEXA_RESULT(VXERR_FILENOTOPEN, "The file object is not open."),
    VEXA_RESULT(VXERR_DECOMPRESSVERSION, "The decompression library reports a version mismatch."),
    VEXA_RESULT(VXERR_VFSINUSE, "The archive was freed while files read from it were still open."),
    VEXA_RESULT(E_INVALIDARG,
                "An argument is invalid: a null handle, pointer or name, flags outside the allowed set, a zero size "
                "or a value out of range."),
    VEXA_RESULT(E_OUTOFMEMORY,
                "Memory ran out: an allocation failed, a file could not be mapped or a video-memory surface could "
                "not be made."),
    VEXA_RESULT(E_FAIL, "The platform's window system or video device refused the request."),
};

#undef VEXA_RESULT

// Compares the whole code, not just its failure bit, and returns a pointer into the constant
// table. Null means an unlisted code, and both public functions then format the number themselves.
const ResultDescription* Find(HRESULT hr)
{
    for (const ResultDescription& result : kResults) {
        if (result.code == hr) return &result;
    }
    return nullptr;
}

// Unknown codes are written into storage of the calling thread, so that the
// functions need no lock and a text never changes under another thread.
constexpr size_t kUnknownTextSize = sizeof("Unknown failure code 0x00000000.");

}  // namespace

// An unlisted code is formatted into a buffer that the next unlisted code on the same thread
// overwrites. Copy the string before asking for a second such name, or both pointers show the
// later code.
const char* VexaResultName(HRESULT hr)
{
    if (const ResultDescription* result = Find(hr)) return result->name;
    thread_local char name[kUnknownTextSize];
    // HRESULT is signed while %X takes an unsigned int, hence the cast. The result has ten
    // characters: an unlisted code 5 becomes 0x00000005.
    std::snprintf(name, sizeof(name), "0x%08X", static_cast<unsigned>(hr));
    return name;
}

// Has a buffer separate from that of VexaResultName, so the name and the text of one unlisted code
// can be used in the same message.
const char* VexaResultText(HRESULT hr)
{
    if (const ResultDescription* result = Find(hr)) return result->text;
    thread_local char text[kUnknownTextSize];
    // "failure" and "success" both have seven letters, so either sentence takes 32 characters and,
    // with the terminating null, fills the 33 bytes exactly. An unlisted 5 gives "Unknown success
    // code 0x00000005."; a longer wording needs a larger kUnknownTextSize or is cut.
    std::snprintf(text, sizeof(text), "Unknown %s code 0x%08X.", FAILED(hr) ? "failure" : "success",
                  static_cast<unsigned>(hr));
    return text;
}
