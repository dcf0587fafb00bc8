// Reading back what the library wrote to disk.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vexadraw/types.h"

namespace vexa::test {

// The bytes of the file at path; none where it cannot be read.
inline std::vector<BYTE> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace vexa::test
