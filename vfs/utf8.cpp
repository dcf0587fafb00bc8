/*
 * Converts between wide strings and UTF-8, holding both directions to the same rules: Assign
 * refuses values that IsScalarValue rejects, and DecodeUtf8 checks each decoded value with it and
 * with EncodedLength, which also sizes what Encode writes.
 */
#include "vfs/utf8.h"

#include <cstdint>

#include "core/memory.h"
#include "vexadraw/results.h"

static_assert(sizeof(wchar_t) == 4, "wide characters are Unicode scalar values");

namespace vexa {

namespace {

bool IsScalarValue(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

size_t EncodedLength(uint32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

char* Encode(uint32_t c, char* out)
{
    const size_t length = EncodedLength(c);
    if (length == 1) {
        *out++ = static_cast<char>(c);
        return out;
    }
    static constexpr BYTE kLeadBits[5] = {0, 0, 0xC0, 0xE0, 0xF0};
    // Fills from the last byte back, six bits at a time, until the rest of `c` fits beside the
    // lead bits: U+00E9 gives 0xA9, then 0xC3.
    for (size_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (c & 0x3F));
        c >>= 6;
    }
    out[0] = static_cast<char>(kLeadBits[length] | c);
    return out + length;
}

}  // namespace

Utf8String::~Utf8String() { FreeBuffer(text); }

HRESULT Utf8String::Assign(const wchar_t* wide, HRESULT unconvertible)
{
    size_t length = 0;
    // The first pass checks and measures everything, so the block fits exactly and the second pass
    // needs no checks.
    for (const wchar_t* c = wide; *c; ++c) {
        if (!IsScalarValue(static_cast<uint32_t>(*c))) return unconvertible;
        length += EncodedLength(static_cast<uint32_t>(*c));
    }
    char* block = static_cast<char*>(AllocateBuffer(length + 1));
    if (!block) return E_OUTOFMEMORY;
    char* out = block;
    for (const wchar_t* c = wide; *c; ++c) out = Encode(static_cast<uint32_t>(*c), out);
    *out = '\0';
    // The old text goes only now, so a failed call leaves it as it was.
    FreeBuffer(text);
    text = block;
    return VX_OK;
}

bool DecodeUtf8(const char* text, wchar_t* out, size_t capacity)
{
    const BYTE* in = reinterpret_cast<const BYTE*>(text);
    size_t written = 0;
    while (*in) {
        const BYTE lead = *in++;
        const size_t continuation = lead < 0x80 ? 0 : lead < 0xC0 ? 4 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : 4;
        if (continuation > 3) return false;  // a continuation byte or no lead byte at all
        // Keeps the lead byte's payload: one continuation byte gives the mask 0x1F, so 0xC3 0xA9
        // becomes 3, then 0xE9.
        uint32_t c = continuation == 0 ? lead : lead & (0x3F >> continuation);
        for (size_t i = 0; i < continuation; ++i, ++in) {
            // The terminator fails this test too, so a sequence cut short is not read past the end
            // of the text.
            if ((*in & 0xC0) != 0x80) return false;
            c = (c << 6) | (*in & 0x3F);
        }
        // Overlong forms and values that are no scalar value are malformed.
        if (EncodedLength(c) != continuation + 1 || !IsScalarValue(c)) return false;
        if (written + 1 >= capacity) return false;
        out[written++] = static_cast<wchar_t>(c);
    }
    if (written >= capacity) return false;
    out[written] = L'\0';
    return true;
}

}  // namespace vexa
