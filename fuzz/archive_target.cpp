// The archive reader on hostile archives: parsing, lookup of fuzzed paths,
// and file objects reading, seeking and resetting. Input: a 32-bit length,
// that many archive bytes, then a script of operations. Every stream read is
// checked against the whole-file buffer of the same entry when both open,
// and positions against what each call reported. Surfaces are also made
// from entries, as pictures.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/byte_reader.h"
#include "fuzz/fuzz_context.h"
#include "vexadraw/vfs.h"

namespace {

using vexa::fuzz::ByteReader;

void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

// The archive is handed over as a file: an anonymous memory file, named by
// its descriptor, rewritten for each input.
const std::wstring& ArchivePath(const uint8_t* data, size_t size)
{
    static const int fd = memfd_create("vexa-archive", 0);
    static const std::wstring path = [] {
        const std::string name = "/proc/self/fd/" + std::to_string(fd);
        return std::wstring(name.begin(), name.end());
    }();
    Check(fd >= 0 && ftruncate(fd, 0) == 0);
    Check(size == 0 || pwrite(fd, data, size, 0) == ssize_t(size));
    return path;
}

// A stream on one entry and, when it opens too, the entry read whole.
struct Reader {
    CVexaFileStream stream;
    CVexaFileBuffer whole;
    bool streamOpen = false, wholeOpen = false;
    DWORD position = 0, size = 0;

    void Open(CVexaVFS& vfs, const std::wstring& path)
    {
        streamOpen = stream.Open(&vfs, path.c_str()) == VX_OK;
        wholeOpen = whole.Open(&vfs, path.c_str()) == VX_OK;
        position = 0;
        size = 0;
        if (streamOpen) {
            _VFILEINFO info{};
            Check(stream.GetFileInfo(&info) == VX_OK);
            size = info.dwSize;
            Check(stream.Tell() == 0);
        }
        if (wholeOpen) {
            _VEXAFILEBUFFER buffer{};
            Check(whole.GetBuffer(&buffer) == VX_OK);
            if (streamOpen) Check(buffer.dwSize == size);
        }
    }
    const BYTE* WholeBytes()
    {
        _VEXAFILEBUFFER buffer{};
        return wholeOpen && whole.GetBuffer(&buffer) == VX_OK ? buffer.pBuffer : nullptr;
    }
    void Read(DWORD wanted)
    {
        std::vector<BYTE> piece(wanted);
        DWORD delivered = wanted;
        const HRESULT hr = stream.Read(piece.data(), &delivered);
        if (!streamOpen) {
            Check(hr != VX_OK || delivered == 0);
            return;
        }
        if (hr != VX_OK) {
            Check(delivered == 0);
            return;
        }
        Check(delivered <= wanted && delivered <= size - position);
        if (const BYTE* bytes = WholeBytes(); bytes && delivered)
            Check(std::memcmp(piece.data(), bytes + position, delivered) == 0);
        position += delivered;
        Check(stream.Tell() == position);
        Check(bool(stream.IsEOF()) == (position == size));
    }
    void Seek(DWORD target)
    {
        const HRESULT hr = stream.Seek(target);
        if (!streamOpen || hr != VX_OK) return;
        // A seek stops at the end of the data; a packed entry may end early
        // only when its compressed data is damaged, which the buffer refuses.
        position = stream.Tell();
        Check(position <= size);
        if (wholeOpen) Check(position == (target < size ? target : size));
    }
    void Reset()
    {
        const HRESULT hr = stream.Reset();
        if (!streamOpen || hr != VX_OK) return;
        position = 0;
        Check(stream.Tell() == 0);
    }
    void Close()
    {
        stream.Close();
        whole.Close();
        streamOpen = wholeOpen = false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader input(data, size);
    size_t archiveSize = 0;
    const uint8_t* archive = input.Take(input.Dword(), &archiveSize);
    CVexaVFS vfs;
    if (vfs.CreateVFS(ArchivePath(archive, archiveSize).c_str()) != VX_OK) {
        CVexaFileStream stream;
        Check(stream.Open(&vfs, L"/") != VX_OK);
        return 0;
    }
    Reader readers[2];
    for (int step = 0; step < 64 && !input.Empty(); ++step) {
        const uint8_t op = input.Byte();
        Reader& reader = readers[op >> 7];
        switch (op & 7) {
        case 0: reader.Open(vfs, input.Text(48)); break;
        case 1: reader.Read(input.Word() % 5000); break;
        case 2: reader.Seek(input.Dword()); break;
        case 3: reader.Seek(input.Word()); break;
        case 4: reader.Reset(); break;
        case 5: reader.Close(); break;
        case 6: {
            // Releasing the archive under open files: they refuse to read from then on.
            const bool anyOpen = readers[0].streamOpen || readers[0].wholeOpen || readers[1].streamOpen ||
                                 readers[1].wholeOpen;
            Check((vfs.FreeVFS() == VX_OK) == !anyOpen);
            for (Reader& r : readers) {
                BYTE byte;
                DWORD one = 1;
                if (r.streamOpen) Check(r.stream.Read(&byte, &one) == VXERR_INVALIDVFS && one == 0);
                r.Close();
            }
            Check(vfs.CreateVFS(ArchivePath(archive, archiveSize).c_str()) == VX_OK);
            break;
        }
        case 7:
            if (op & 0x40) {
                // Pictures made straight from entries, by both surface kinds.
                vexa::fuzz::FuzzContext& context = vexa::fuzz::Context(0);
                const std::wstring path = input.Text(48);
                CVexaSurface surface(&context.draw);
                if (surface.CreateSurface(0, &vfs, path.c_str()) == VX_OK) Check(surface.GetWidth() != 0);
                CVexaRGBASurface rgba(&context.draw);
                if (rgba.CreateSurface(0, &vfs, path.c_str()) == VX_OK) Check(rgba.GetWidth() != 0);
                break;
            }
            [[fallthrough]];
        default: {
            _VFILEINFO info{};
            CVexaFile file;
            if (file.Open(&vfs, input.Text(48).c_str()) == VX_OK) Check(file.GetFileInfo(&info) == VX_OK);
            break;
        }
        }
    }
    return 0;
}
