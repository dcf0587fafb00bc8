// vexapack: makes, lists and extracts VexaDraw archives.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "tools/vexapack/commands.h"

namespace {

// Tells a wrong command line from a command that was understood but failed, which gives 1.
constexpr int kUsageStatus = 2;

int Usage()
{
    std::fputs("usage: vexapack create [--store] ARCHIVE DIR   pack DIR, deflating files where that is smaller\n"
               "       vexapack list ARCHIVE                   show the entries\n"
               "       vexapack extract ARCHIVE DIR            write the entries below DIR\n",
               stderr);
    return kUsageStatus;
}

// Runs a command only when its operand count fits exactly; anything else, an unknown command
// included, ends in Usage.
int Run(int argc, char** argv)
{
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    std::vector<const char*> operands;
    bool store = false;
    for (int i = 2; i < argc; ++i) {
        // The option may stand anywhere after the command: "create A --store D" leaves the
        // operands A and D. For other commands it counts as an ordinary operand.
        if (std::strcmp(argv[i], "--store") == 0 && command == "create")
            store = true;
        else
            operands.push_back(argv[i]);
    }
    if (command == "create" && operands.size() == 2)
        return vexapack::CreateArchive(operands[0], operands[1],
                                       store ? vexapack::Packing::Store : vexapack::Packing::DeflateWhenSmaller);
    if (command == "list" && operands.size() == 1) return vexapack::ListArchive(operands[0]);
    if (command == "extract" && operands.size() == 2) return vexapack::ExtractArchive(operands[0], operands[1]);
    return Usage();
}

}  // namespace

int main(int argc, char** argv)
{
    // Errors thrown while scanning, laying out, opening or extracting all arrive here and become a
    // message and status 1.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vexapack: %s\n", error.what());
        return 1;
    }
}
