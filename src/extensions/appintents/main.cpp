// tavlo-actions: the command-line companion. Tavlo finds it, reads its
// version through `tavlo-actions version` and installs it into
// ~/.local/bin; the automation commands are added as they are built.
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kCompanionVersion = TAVLO_ACTIONS_VERSION;

void printUsage(std::FILE* stream)
{
    std::fprintf(stream,
                 "Usage: tavlo-actions <command>\n"
                 "\n"
                 "Commands:\n"
                 "  version   print the version, as \"tavlo <version>\"\n"
                 "  help      print this help\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const char* command = argv[1];
    if (argc == 2 && (std::strcmp(command, "version") == 0 || std::strcmp(command, "--version") == 0)) {
        // Tavlo reads the text after "tavlo " as the version.
        std::printf("tavlo %s\n", kCompanionVersion);
        return 0;
    }
    if (argc == 2
        && (std::strcmp(command, "help") == 0 || std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0)) {
        printUsage(stdout);
        return 0;
    }
    std::fprintf(stderr, "tavlo-actions: unknown command \"%s\"\n\n", command);
    printUsage(stderr);
    return 2;
}
