/*
 * Builds the absolute name in place: for a relative name the current directory, decoded from
 * UTF-8, and a '/' go into the buffer first, then the name follows as given, "." and ".."
 * included.
 */
#include <unistd.h>

#include <climits>
#include <cwchar>

#include "vexadraw/results.h"
#include "vfs/mapped_file.h"
#include "vfs/utf8.h"

HRESULT VexaFullPath(const wchar_t* name, wchar_t* buffer)
{
    if (!name || !buffer) return E_INVALIDARG;
    size_t length = 0;
    if (name[0] != L'/') {
        char directory[PATH_MAX];
        if (!getcwd(directory, sizeof(directory))) return VXERR_FILENOTFOUND;
        if (!vexa::DecodeUtf8(directory, buffer, kVexaMaxPath) || buffer[0] != L'/') return VXERR_FILENOTFOUND;
        length = std::wcslen(buffer);
        if (buffer[length - 1] != L'/') {
            if (length + 1 >= kVexaMaxPath) return VXERR_FILENOTFOUND;
            buffer[length++] = L'/';
        }
    }
    const size_t nameLength = std::wcslen(name);
    // `length` is below kVexaMaxPath here, so the subtraction cannot wrap; after "/tmp/" (5) at
    // most 254 characters fit beside the terminator.
    if (nameLength >= kVexaMaxPath - length) return VXERR_FILENOTFOUND;
    std::wmemcpy(buffer + length, name, nameLength + 1);
    return VX_OK;
}
