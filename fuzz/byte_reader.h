// Reads a fuzz input from the front as little-endian numbers and byte runs;
// past the end every read gives zeros, so a target never has to check sizes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vexadraw/types.h"

namespace vexa::fuzz {

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool Empty() const { return offset >= size; }
    size_t Remaining() const { return size - offset; }

    uint8_t Byte() { return offset < size ? data[offset++] : 0; }
    uint16_t Word() { return uint16_t(Byte() | Byte() << 8); }
    uint32_t Dword() { return uint32_t(Word()) | uint32_t(Word()) << 16; }
    LONG Long() { return LONG(Dword()); }

    // Up to count bytes, fewer at the end of the input.
    const uint8_t* Take(size_t count, size_t* taken)
    {
        *taken = count < Remaining() ? count : Remaining();
        const uint8_t* start = data + offset;
        offset += *taken;
        return start;
    }
    // A string of up to maxLength characters, one byte each, ended by a zero byte.
    std::wstring Text(size_t maxLength) { return ReadText(maxLength, false); }

    // Text in which the byte 0xFF introduces a character of a 16-bit code
    // from the next two bytes, so that codes above 0xFF appear too.
    std::wstring WideText(size_t maxLength) { return ReadText(maxLength, true); }

private:
    std::wstring ReadText(size_t maxLength, bool wide)
    {
        std::wstring text;
        while (text.size() < maxLength && !Empty()) {
            const uint8_t c = Byte();
            const wchar_t character = wide && c == 0xFF ? wchar_t(Word()) : wchar_t(c);
            if (character == 0) break;
            text.push_back(character);
        }
        return text;
    }

    const uint8_t* data;
    size_t size;
    size_t offset = 0;
};

}  // namespace vexa::fuzz
