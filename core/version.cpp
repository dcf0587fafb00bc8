// The version this library was built as, for programs to check the library
// they loaded against the headers they were built with.
#include <VexaPlatform.h>

#include "vexadraw/version.h"

DWORD VexaGetVersion(void) { return VEXADRAW_VERSION_NUMBER; }
