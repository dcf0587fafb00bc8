/** @file
 * VexaDraw: 2D drawing on 16-bit surfaces for games.
 * The one header an application includes: the basic types, result codes,
 * flags and records, the classes (C++) and the flat functions (C and C++).
 * VexaPlatform.h adds the host functions: windows, events, module resources
 * and the platform layer. */

/** @mainpage VexaDraw reference
 *
 * Where to start:
 * - CVexaDraw, the library context every object is created against;
 * - CVexaDisplay, which opens the screen (a window, the full screen or memory)
 *   and owns the back buffer that CVexaDisplay::Flip shows;
 * - CVexaSurface, the 16-bit image every drawing operation reads and writes,
 *   with the results its drawing operations share;
 * - CVexaRGBASurface, CVexaBitmapFont, CVexaMaskSurface, CVexaCursor,
 *   CVexaGradient, CVexaTimer, CVexaInput and the archive classes CVexaVFS,
 *   CVexaFileBuffer and CVexaFileStream;
 * - results.h for the result codes and result_text.h for their names and
 *   explanations; drawing.h and constants.h for the flags and parameter
 *   records; color.h for VXRGB; keys.h for the key names; truetype.h for
 *   bitmap fonts made from TrueType and OpenType fonts; version.h for the
 *   version;
 * - flat.h for the same operations as C functions over handles;
 * - VexaPlatform.h for windows, events, module resources and the headless
 *   and SDL platforms. */
#ifndef VEXADRAW_H
#define VEXADRAW_H

#include "vexadraw/version.h"
#include "vexadraw/types.h"
#include "vexadraw/results.h"
#include "vexadraw/result_text.h"
#include "vexadraw/color.h"
#include "vexadraw/constants.h"
#include "vexadraw/drawing.h"
#include "vexadraw/painting.h"
#include "vexadraw/system.h"
#include "vexadraw/vfs_records.h"

#ifdef __cplusplus
#include "vexadraw/classes.h"
#include "vexadraw/vfs.h"
#endif

#include "vexadraw/flat.h"

#endif
