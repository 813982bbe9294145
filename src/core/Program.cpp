#include "core/Program.h"

#include "core/Settings.h"
#include "core/Startup.h"
#include "core/StartupLog.h"

#include <physfs.h>

#include <iostream>
#include <unistd.h>

namespace {

// The write folder: the home folder (as the file system reports it, ending
// with a separator) followed by ".orvy2". Created on first start. False when
// it cannot be used (a file of that name, a home folder that is missing or
// not writable): the game still runs, but nothing can be saved.
bool prepareWriteFolder(std::string& writeDir)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char* home = PHYSFS_getUserDir();
#pragma GCC diagnostic pop
    std::string homeDir = home ? home : "";
    PHYSFS_setWriteDir(homeDir.c_str());
    PHYSFS_mkdir(".orvy2");
    writeDir = homeDir + ".orvy2";
    bool usable = PHYSFS_setWriteDir(writeDir.c_str()) != 0 && ::access(writeDir.c_str(), W_OK | X_OK) == 0;
    PHYSFS_mount(writeDir.c_str(), nullptr, 1);
    return usable;
}

void printUsage(std::ostream& err, const std::string& program)
{
    err << "Usage: " << program << " [ -fullscreen ] [ -noaudio ] [ -dir datadir ]" << std::endl;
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
            err << "Unrecognized argument " << arg << std::endl;
            return {false, 1};
        }
    }
    return {true, 0};
}

int sdlMain(int argc, char** argv, LoopClient& client)
{
    LaunchParams params;
    PHYSFS_init(argc > 0 ? argv[0] : nullptr);
    std::string writeDir;
    if (!prepareWriteFolder(writeDir)) {
        // Said once here; the first save says it again where it fails.
        const std::string line = "no write folder: " + writeDir + " cannot be used, nothing can be saved";
        std::cerr << line << std::endl;
        startupLog(line);
    }

    loadSettings();
    params.fullscreen = startFullscreen();
    params.audio = startWithAudio();

    std::vector<std::string> args(argv, argv + (argc > 0 ? argc : 0));
    CommandLineResult cl = parseCommandLine(args, params, std::cerr);
    if (!cl.run)
        return cl.exitCode;

    int result = gameMain(params.width, params.height, params.fullscreen, params.audio, params.dataFolder, client);
    if (result == 0)
        std::cout << std::endl << "   Thank you for playing " << "Velthorne" << "." << std::endl;
    PHYSFS_deinit();
    return result;
}
