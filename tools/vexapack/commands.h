// The vexapack commands. Each returns the exit status and reports its own
// failures on the standard error.
#pragma once

#include "tools/vexapack/archive_writer.h"

namespace vexapack {

// With `verbose`, lists the written archive as ListArchive does.
int CreateArchive(const char* archivePath, const char* folderPath, Packing packing, bool verbose);
int ListArchive(const char* archivePath);
int ExtractArchive(const char* archivePath, const char* folderPath);

}  // namespace vexapack
