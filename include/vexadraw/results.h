/** @file
 * Result codes. VX_OK is success, every failure is negative; the only positive
 * code, VX_FRAMETIMEOVERFLOW, is a success of UpdateTimer. Test results with
 * SUCCEEDED() and FAILED(). Beside these the library returns E_INVALIDARG
 * and E_OUTOFMEMORY (types.h, with E_FAIL). The first failing check of an
 * operation decides its result. */
#ifndef VEXADRAW_RESULTS_H
#define VEXADRAW_RESULTS_H

#include "types.h"

/** Success. */
#define VX_OK                   ((HRESULT)0x00000000)
/** Success of CVexaTimer::UpdateTimer when the frame had already overrun its deadline. */
#define VX_FRAMETIMEOVERFLOW    ((HRESULT)0x486600F0)
/** Releasing what was not taken: ReleaseBuffer or ReleaseDC on a surface
 * that is not locked, ResumeDisplay on a display that is not suspended,
 * CloseInput while input is not open. */
#define VXERR_NOTLOCKED         ((HRESULT)0xC8660010)
/** ReleaseDC on a surface whose device-context copy has no bitmap. */
#define VXERR_INVALIDDC         ((HRESULT)0xC8660020)
/** ReleaseBuffer while a device context obtained by GetDC is still held. */
#define VXERR_DCOUTSTANDING     ((HRESULT)0xC8660030)
/** GetDC could not create the memory device context. */
#define VXERR_GETDCFAILED       ((HRESULT)0xC8660040)
/** SaveSurface could not create or write the output file. */
#define VXERR_FILEWRITE         ((HRESULT)0xC8660050)
/** An image file could not be opened (or its name is too long), or a module resource was not found. */
#define VXERR_FILENOTFOUND      ((HRESULT)0xC8660060)
/** Image data is not an image the loaders read, or a resource or font
 * picture cannot be sized or loaded. */
#define VXERR_INVALIDBITMAP     ((HRESULT)0xC8660070)
/** The object has not been created yet: a surface without pixel memory, a
 * display that is not open, a font without glyphs, a timer not started. */
#define VXERR_NOTINITIALIZED    ((HRESULT)0xC8660080)
/** CreateSurface or an image loader on a surface the display owns; painting
 * into a window whose device context cannot be had. */
#define VXERR_INVALIDSURFACE    ((HRESULT)0xC8660090)
/** No display is open when the operation needs one; the surface was laid out
 * for another orientation than the current one; the native format is neither
 * 5-5-5 nor 5-6-5; or the operation does not exist for this kind of display
 * or platform. */
#define VXERR_UNSUPPORTED       ((HRESULT)0xC86600A0)
/** OpenDisplay or CreateOffscreenDisplay while a display is open, or a
 * platform change while a video device is in use. */
#define VXERR_DISPLAYOPEN       ((HRESULT)0xC86600B0)
/** The surface is locked by GetBuffer or GetDC, or the display is suspended. */
#define VXERR_LOCKEDSURFACES    ((HRESULT)0xC86600C0)
/** OpenInput while input is open. */
#define VXERR_INPUTOPEN         ((HRESULT)0xC86600D0)
/** A rectangle or position lies outside the surface (after clipping, where
 * the surface clips), or is empty where an area is required. */
#define VXERR_OUTOFBOUNDS       ((HRESULT)0xC86600E0)
/** SetDisplayMode without an orientation bit. */
#define VXERR_INVALIDMODE       ((HRESULT)0xC8660100)
/** The display hardware does not offer the requested mode or bit depth. */
#define VXERR_UNSUPPORTEDMODE   ((HRESULT)0xC8660110)
/** The keyboard input layer could not be set up. */
#define VXERR_INPUTFAILED       ((HRESULT)0xC8660120)
/** A video-hardware query (monitor frequency, free video memory) failed, or
 * no display can be reached. */
#define VXERR_NOVIDEOHW         ((HRESULT)0xC8660130)
/** LockVideoSurface or UnlockVideoSurface on a surface not in video memory. */
#define VXERR_NOTVIDEOSURFACE   ((HRESULT)0xC8660140)
/** Video memory was lost (SurfacesAreLost reports it until
 * CVexaDisplay::RestoreAllVideoSurfaces gives it back). */
#define VXERR_SURFACELOST       ((HRESULT)0xC8660150)
/** A platform video operation (lock, unlock, clip list, blit, flip) failed
 * for another reason than lost memory. */
#define VXERR_VIDEOOPERATION    ((HRESULT)0xC8660160)
/** The archive file could not be opened. */
#define VXERR_VFSNOTFOUND       ((HRESULT)0xC8660170)
/** The archive object holds no open archive, or the archive a file was
 * opened on has been released. */
#define VXERR_INVALIDVFS        ((HRESULT)0xC8660180)
/** No file under that path in the archive. */
#define VXERR_FILENOTINVFS      ((HRESULT)0xC8660190)
/** The file is no archive: it does not begin with the archive signature. */
#define VXERR_VFSHEADER         ((HRESULT)0xC8660200)
/** The archive's format version is not 1. */
#define VXERR_VFSVERSION        ((HRESULT)0xC8660210)
/** The archive's directory is damaged: it runs past the end of the file or
 * its records contradict each other. */
#define VXERR_VFSCORRUPT        ((HRESULT)0xC8660220)
/** Compressed archive data could not be inflated. */
#define VXERR_DECOMPRESS        ((HRESULT)0xC8660240)
/** The file object is not open. */
#define VXERR_FILENOTOPEN       ((HRESULT)0xC8660250)
/** The decompressor reported a version mismatch. */
#define VXERR_DECOMPRESSVERSION ((HRESULT)0xC8660260)
/** CVexaVFS::FreeVFS released the archive while files were still open on it. */
#define VXERR_VFSINUSE          ((HRESULT)0xC8660270)

#endif
