// An archive opened through the library's own reader, so that the tool
// trusts no byte of it more than the library does.
#pragma once

#include <string>

#include "vexadraw/vfs.h"
#include "vfs/entry.h"

namespace vexapack {

class OpenArchive {
public:
    // Throws std::runtime_error saying why the archive cannot be opened.
    explicit OpenArchive(const char* path);

    // The name the archive was opened by, for messages.
    const std::string& Path() const;
    const VexaVfsEntry& Root() const;
    // The stored bytes of a file entry.
    const BYTE* Data(const VexaVfsEntry& file) const;

private:
    std::string path;
    CVexaVFS vfs;
};

// "/dir/name" for an entry below the root. Control characters, '\' and a '/'
// inside a name are written as \xNN, so that hostile names can neither
// disturb a terminal nor pass for other paths.
std::string DisplayPath(const VexaVfsEntry& entry);

// "NAME: explanation" of a result code, as the library names and explains it.
std::string DescribeResult(HRESULT result);

}  // namespace vexapack
