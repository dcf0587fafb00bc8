/*
 * Prints one line per entry in depth-first order, starting after the root; a failure to open the
 * archive is thrown to the caller.
 */
#include <cstdio>

#include "tools/vexapack/commands.h"
#include "tools/vexapack/open_archive.h"

namespace vexapack {

int ListArchive(const char* archivePath)
{
    const OpenArchive archive(archivePath);
    std::printf("%10s %10s  %s\n", "size", "packed", "path");
    for (const VexaVfsEntry* entry = vexa::NextEntry(&archive.Root()); entry; entry = vexa::NextEntry(entry)) {
        const std::string path = DisplayPath(*entry);
        if (!vexa::IsFile(*entry)) {
            std::printf("%10s %10s  %s/\n", "", "", path.c_str());
        } else if (entry->dwPackedSize == 0) {
            // A packed size of 0 marks a file stored plain, so a dash is shown in place of a
            // misleading zero.
            std::printf("%10u %10s  %s\n", entry->dwSize, "-", path.c_str());
        } else {
            std::printf("%10u %10u  %s\n", entry->dwSize, entry->dwPackedSize, path.c_str());
        }
    }
    return 0;
}

}  // namespace vexapack
