// Wide-character strings to and from UTF-8, the form that file names take for
// the operating system and that archive paths take for comparison with the
// 8-bit entry names.
#pragma once

#include <cstddef>

#include "vexadraw/types.h"

namespace vexa {

// The UTF-8 form of a wide string, in a block of the library heap.
class Utf8String {
public:
    Utf8String() = default;
    ~Utf8String();
    Utf8String(const Utf8String&) = delete;
    Utf8String& operator=(const Utf8String&) = delete;

    // Converts `wide`. Returns `unconvertible` when it holds a value that is
    // no Unicode scalar value (a surrogate or one above U+10FFFF), and
    // E_OUTOFMEMORY when the block cannot be had.
    HRESULT Assign(const wchar_t* wide, HRESULT unconvertible);

    const char* Text() const { return text; }

private:
    char* text = nullptr;
};

// Decodes the UTF-8 string `text` into `out`, which holds `capacity` wide
// characters; false when the text is malformed or does not fit with its
// terminator.
bool DecodeUtf8(const char* text, wchar_t* out, size_t capacity);

}  // namespace vexa
