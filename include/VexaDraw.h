/* VexaDraw: 2D drawing on 16-bit surfaces for games.
 * The one header an application includes. */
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
