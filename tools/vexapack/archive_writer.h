// Laying out an archive from a tree of directories and files in memory.
#pragma once

#include <string>
#include <vector>

#include "vexadraw/types.h"

namespace vexapack {

struct PackEntry {
    std::string name;
    bool isDirectory = false;
    std::vector<PackEntry> children;  // directories: written in this order
    std::vector<BYTE> data;           // files
};

enum class Packing {
    DeflateWhenSmaller,  // each file deflated when that makes it smaller
    Store,               // every file kept plain
};

// Deflate level of every packed file, fixed so that the same tree always
// gives the same bytes.
inline constexpr int kCompressionLevel = 9;

// The archive bytes of the tree under `root`, a directory; the data of the
// files follows the directory in depth-first order. Throws
// std::runtime_error naming the entry that the format cannot hold.
std::vector<BYTE> WriteArchive(const PackEntry& root, Packing packing);

}  // namespace vexapack
