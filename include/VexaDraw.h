/** @file
 * VexaDraw: 2D drawing on 16-bit surfaces for games.
 * The one header an application includes: the basic types, result codes,
 * flags and records, the classes (C++) and the flat functions (C and C++).
 * VexaPlatform.h adds the host functions: windows, events, module resources
 * and the platform layer. */
#ifndef VEXADRAW_H
#define VEXADRAW_H

#include "vexadraw/types.h"
#include "vexadraw/results.h"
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
