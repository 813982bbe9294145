// The program entry: the write folder, the settings files and the command
// line, then the game run and the thank-you line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct LaunchParams {
    int width = 800;
    int height = 600;
    bool fullscreen = false;
    bool audio = true;
    std::string dataFolder; // empty: search the standard places
};

struct CommandLineResult {
    bool run = true; // false: end at once with exitCode
    int exitCode = 0;
};

// Interprets argv[1..] left to right over the given parameters; usage and
// argument errors go to err. The hidden word switches on developer mode.
CommandLineResult parseCommandLine(const std::vector<std::string>& args, LaunchParams& params, std::ostream& err);

class LoopClient;

// The whole program, its events and frames going to the client; the result
// is the process exit code.
int sdlMain(int argc, char** argv, LoopClient& client);
