// The vexapack commands. Each returns the exit status and reports its own
// failures on the standard error.
#pragma once

#include "tools/vexapack/archive_writer.h"

namespace vexapack {

int CreateArchive(const char* archivePath, const char* folderPath, Packing packing);
int ListArchive(const char* archivePath);
int ExtractArchive(const char* archivePath, const char* folderPath);

}  // namespace vexapack
