// The archive file layout, shared by the reader and by the tool that writes
// archives. All integers are little-endian; offsets count from the first byte
// of the file.
//
//   header     "VXvf", version (32 bits, 1), directory end (32 bits: the
//              offset of the first byte after the directory)
//   directory  from offset 12, exactly one entry, the root directory;
//              entries are stored depth-first, each directory followed at
//              once by its children, each child complete with all of its
//              descendants before the next one begins
//   entry      kind (16 bits: kFileKind for a file, else the number of
//              children of a directory), name length L (8 bits), L name bytes,
//              one pad byte when L is even, and for a file three 32-bit
//              fields: size, packed size (0: stored plain), data offset
//
// Every entry has an even length, so the 32-bit fields are only 2-byte
// aligned and are read byte by byte.
#pragma once

#include <cstdint>

#include "vexadraw/types.h"

namespace vexa::archive {

inline constexpr BYTE kMagic[4] = {'V', 'X', 'v', 'f'};
inline constexpr DWORD kVersion = 1;
inline constexpr DWORD kHeaderSize = 12;
inline constexpr DWORD kDirectoryStart = kHeaderSize;

inline constexpr WORD kFileKind = 0xFFFF;
inline constexpr DWORD kMaxChildren = 0xFFFE;
inline constexpr DWORD kMaxNameLength = 0xFF;
inline constexpr DWORD kFileFieldsSize = 12;
// The shortest entry: kind, length byte and pad byte of an empty name.
inline constexpr DWORD kMinEntrySize = 4;

// Bytes of the kind, the length byte, the name and its pad byte.
constexpr DWORD NamedEntrySize(DWORD nameLength) { return 3 + nameLength + (nameLength % 2 == 0 ? 1 : 0); }

inline WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

inline DWORD ReadDword(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

}  // namespace vexa::archive
