// vexapack: makes, lists and extracts VexaDraw archives.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "tools/vexapack/commands.h"
#include "vexadraw/version.h"

namespace {

// Tells a wrong command line from a command that was understood but failed, which gives 1.
constexpr int kUsageStatus = 2;

constexpr const char kSynopsis[] =
    "usage: vexapack create [-v] [--store] ARCHIVE FOLDER\n"
    "       vexapack list ARCHIVE\n"
    "       vexapack extract ARCHIVE FOLDER\n"
    "       vexapack --help | --version\n";

constexpr const char kDetails[] =
    "\n"
    "  create    pack FOLDER into ARCHIVE, deflating each file where that makes it smaller\n"
    "  list      show the entries of ARCHIVE with their sizes\n"
    "  extract   write the entries of ARCHIVE below FOLDER\n"
    "\n"
    "  -v, --verbose  (create) list what was packed\n"
    "  --store        (create) keep every file plain\n"
    "  --             end of options: later arguments are names\n"
    "  -h, --help     show this help\n"
    "  --version      show the version\n"
    "\n"
    "Archives are conventionally named NAME.vxa.\n";

int UsageError(const char* problem, const char* argument)
{
    std::fprintf(stderr, "vexapack: %s%s\n%s", problem, argument, kSynopsis);
    return kUsageStatus;
}

struct CommandLine {
    std::string_view command;
    std::vector<const char*> operands;
    bool store = false;
    bool verbose = false;
};

int Run(int argc, char** argv)
{
    if (argc < 2) return UsageError("no command given", "");
    const std::string_view first = argv[1];
    if (first == "-h" || first == "--help") {
        std::fputs(kSynopsis, stdout);
        std::fputs(kDetails, stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("vexapack (VexaDraw) %s\n", VEXADRAW_VERSION);
        return 0;
    }

    CommandLine line{first, {}};
    if (line.command != "create" && line.command != "list" && line.command != "extract")
        return UsageError("unknown command: ", argv[1]);
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.operands.push_back(argv[i]);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--store" && line.command == "create") {
            line.store = true;
        } else if ((argument == "-v" || argument == "--verbose") && line.command == "create") {
            line.verbose = true;
        } else {
            return UsageError("unknown option for this command: ", argv[i]);
        }
    }

    const size_t expected = line.command == "list" ? 1 : 2;
    if (line.operands.size() != expected) return UsageError("wrong number of names for ", argv[1]);
    if (line.command == "create")
        return vexapack::CreateArchive(line.operands[0], line.operands[1],
                                       line.store ? vexapack::Packing::Store : vexapack::Packing::DeflateWhenSmaller,
                                       line.verbose);
    if (line.command == "list") return vexapack::ListArchive(line.operands[0]);
    return vexapack::ExtractArchive(line.operands[0], line.operands[1]);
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
