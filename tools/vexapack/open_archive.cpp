#include "tools/vexapack/open_archive.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "core/access.h"
#include "vexadraw/result_text.h"
#include "vfs/mapped_file.h"
#include "vfs/utf8.h"

namespace vexapack {

OpenArchive::OpenArchive(const char* path) : path(path)
{
    std::vector<wchar_t> widePath(std::strlen(path) + 1);
    if (!vexa::DecodeUtf8(path, widePath.data(), widePath.size()))
        throw std::runtime_error(std::string(path) + ": the name is not UTF-8");
    if (HRESULT hr = vfs.CreateVFS(widePath.data()); FAILED(hr))
        throw std::runtime_error(std::string(path) + ": " + DescribeResult(hr));
}

const std::string& OpenArchive::Path() const { return path; }

const VexaVfsEntry& OpenArchive::Root() const { return *VexaAccess::Root(&vfs); }

const BYTE* OpenArchive::Data(const VexaVfsEntry& file) const
{
    // For a packed entry these bytes are still compressed.
    return VexaAccess::Mapping(&vfs)->pView + file.dwDataOffset;
}

std::string DisplayPath(const VexaVfsEntry& entry)
{
    // Parent links lead upwards, so the chain is collected first and read backwards. The root is
    // not part of it, and its own path is empty.
    std::vector<const VexaVfsEntry*> line;
    for (const VexaVfsEntry* e = &entry; e->pParent; e = e->pParent) line.push_back(e);
    std::string path;
    for (auto e = line.rbegin(); e != line.rend(); ++e) {
        path += '/';
        for (const char c : vexa::EntryName(**e)) {
            // A plain char may be signed: UTF-8 bytes from 0x80 up would then be negative, fall
            // below 0x20 and be escaped.
            const BYTE b = static_cast<BYTE>(c);
            if (b < 0x20 || b == 0x7F || b == '\\' || b == '/') {
                // Room for four characters and the terminator: a line feed becomes \x0A.
                char escaped[5];
                std::snprintf(escaped, sizeof(escaped), "\\x%02X", b);
                path += escaped;
            } else {
                path += c;
            }
        }
    }
    return path;
}

std::string DescribeResult(HRESULT result)
{
    return std::string(VexaResultName(result)) + ": " + VexaResultText(result);
}

}  // namespace vexapack
