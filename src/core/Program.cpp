#include "core/Program.h"

#include "core/FileReplacement.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/StartupLog.h"

#include <physfs.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The start touches some 8 MB of fresh memory (the screen, the title picture
// decoded and converted, the dialogs' grids), and the first touch of each
// small page is a fault of its own, which costs tens of microseconds on some
// systems; a large page costs one. So the heap grows by 48 MB at once, that
// range gets the advice for large pages, blocks below 32 MB come from the
// heap instead of mappings of their own in small pages, and the heap is
// trimmed only past 128 MB free (a part trimmed and grown again would lose
// the advice). Only advice: without large pages the blocks merely lie
// elsewhere.
//
// The heap's free end below its first large page boundary can only have
// small pages, and the start's first 2 MB of blocks came from there, some
// 500 faults. A block that fills it, never touched and never freed, puts
// them above the boundary. It costs address space, not memory (volatile:
// the compiler would drop a block that is never read).
void* volatile heapBelowFirstLargePage = nullptr;

void heapInLargePages()
{
#if defined(__GLIBC__)
    constexpr std::size_t largePage = std::size_t(2) << 20;
    constexpr std::size_t growth = std::size_t(32) << 20;
    mallopt(M_MMAP_THRESHOLD, int(growth));
    mallopt(M_TRIM_THRESHOLD, int(growth * 4));
    mallopt(M_TOP_PAD, int(growth));
    // A block larger than the young heap's free end makes it grow now
    // (volatile: the compiler would drop an unused block).
    const auto before = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    void* volatile block = std::malloc(growth / 2);
    std::free(block);
    const auto after = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const std::uintptr_t first = (before + largePage - 1) / largePage * largePage;
    const std::uintptr_t last = after / largePage * largePage;
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    // The free end of the heap (the top block) starts at its length below
    // the heap's end; no other thread has allocated yet.
    const std::uintptr_t freeFrom = after - mallinfo2().keepcost;
    constexpr std::uintptr_t header = sizeof(std::size_t);
    if (last > first && freeFrom < first && first - freeFrom >= 4096 && first - freeFrom < largePage)
        heapBelowFirstLargePage = std::malloc(first - freeFrom - header);
#endif
}

// The write folder: the home folder (as the file system reports it, ending
// with a separator) followed by ".orvy2". Created on first start. False, with
// the reason, when it cannot be used (a file of that name, a home folder that
// is missing or not writable): the game still runs, but nothing can be
// saved, and whatever stands at that path is left as it was.
bool prepareWriteFolder(std::string& writeDir, std::string& why)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char* home = PHYSFS_getUserDir();
#pragma GCC diagnostic pop
    writeDir = std::string(home ? home : "") + ".orvy2";
    // Made here, not through PhysicsFS: that would need the home folder as
    // its write folder first. An existing name of any kind stays untouched.
    if (::mkdir(writeDir.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::string("cannot be created: ") + std::strerror(errno);
        return false;
    }
    if (!openWriteFolder(writeDir, false, why)) return false;
    if (::access(writeDir.c_str(), W_OK | X_OK) != 0) {
        why = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// An argument as the console shows it: printable ASCII as it is, every other
// byte (escape sequences, line ends, bytes of other encodings) and the
// backslash itself as a backslash code, so that no argument can move the
// cursor, recolour the terminal or forge a line of its own.
std::string printable(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void printUsage(std::ostream& err, const std::string& program)
{
    err << "Usage: " << printable(program) << " [ -fullscreen ] [ -noaudio ] [ -dir datadir ]" << std::endl;
}

} // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args, LaunchParams& params, std::ostream& err)
{
    const std::string program = args.empty() ? std::string() : args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-fullscreen") {
            params.fullscreen = true;
        } else if (arg == "-noaudio") {
            params.audio = false;
        } else if (arg == "Quenmark") {
            setDeveloperMode();
        } else if (arg == "-dir") {
            if (i + 1 >= args.size()) {
                err << "Argument missing for -dir " << std::endl;
                return {false, 1};
            }
            params.dataFolder = args[++i];
        } else {
            printUsage(err, program);
            if (arg == "-help")
                return {false, 0};
            err << "Unrecognized argument " << printable(arg) << std::endl;
            return {false, 1};
        }
    }
    return {true, 0};
}

int sdlMain(int argc, char** argv, LoopClient& client)
{
    // The arguments first: an argument error or "-help" ends the run before
    // anything is made in the home folder. The command line can only switch
    // full screen on and sound off, so it is laid over the settings below.
    LaunchParams fromArgs;
    std::vector<std::string> args(argv, argv + (argc > 0 ? argc : 0));
    CommandLineResult cl = parseCommandLine(args, fromArgs, std::cerr);
    if (!cl.run)
        return cl.exitCode;

    heapInLargePages();
    PHYSFS_init(argc > 0 ? argv[0] : nullptr);
    std::string writeDir, why;
    if (!prepareWriteFolder(writeDir, why)) {
        // Said once here; the first save says it again where it fails.
        const std::string line = "no write folder: " + writeDir + " " + why + ", nothing can be saved";
        std::cerr << line << std::endl;
        startupLog(line);
    }

    loadSettings();
    LaunchParams params;
    params.fullscreen = startFullscreen() || fromArgs.fullscreen;
    params.audio = startWithAudio() && fromArgs.audio;
    params.dataFolder = fromArgs.dataFolder;

    int result = gameMain(params.width, params.height, params.fullscreen, params.audio, params.dataFolder, client);
    if (result == 0)
        std::cout << std::endl << "   Thank you for playing " << "Velthorne" << "." << std::endl;
    PHYSFS_deinit();
    return result;
}
