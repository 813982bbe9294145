#include "core/DataSearch.h"

#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/StringUtil.h"
#include "core/Tuning.h"
#include "core/StartupLog.h"
#include "core/VfsStream.h"

#include <physfs.h>

#include <iostream>

bool startupFailed = false;

namespace {

ProbeImageLoader probeLoader = nullptr;
SoundBankLoader soundLoader = nullptr;

const char* const kShortTitle = "orvy2";
const char* const kDataVersion = "10";

// "-dir" may be given with or without its trailing "/"; an empty folder is
// the current one.
std::string archiveIn(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/')
        return folder + archiveName();
    return folder + "/" + archiveName();
}

} // namespace

void setProbeImageLoader(ProbeImageLoader loader) { probeLoader = loader; }
void setSoundBankLoader(SoundBankLoader loader) { soundLoader = loader; }

std::string archiveName() { return std::string(kShortTitle) + "-data_" + kDataVersion + ".zip"; }
std::string probeImageName() { return std::string(kShortTitle) + "_" + kDataVersion + ".bmp"; }

std::vector<std::string> standardDataCandidates()
{
    const char* base = PHYSFS_getBaseDir();
    return {
        base ? std::string(base) : std::string(),
        "./",
        "data/",
        std::string("/usr/local/share/") + kShortTitle + "/",
        std::string("/usr/share/") + kShortTitle + "/",
    };
}

bool tryDataDir(const std::string& path)
{
    bool asIs = fileExtension(path) == "zip" || isDeveloperMode() || switchDataDirAsIs() != 0;
    std::string mounted = asIs ? path : archiveIn(path);
    if (!PHYSFS_mount(mounted.c_str(), nullptr, 0)) {
        std::cout << " error opening " << mounted << "  " << physfsErrorText() << std::endl;
        return false;
    }
    std::string probe = probeImageName();
    if (!PHYSFS_exists(probe.c_str())) {
        std::cout << probe << " not found " << std::endl;
        return false;
    }
    if ((probeLoader ? probeLoader(probe) : loadImage(probe)) == 0) {
        std::cout << "failed to load image " << probe << std::endl;
        return false;
    }
    return true;
}

std::string findDataDir(const std::string& givenFolder)
{
    // The log names the place that failed last: the given folder itself, so
    // that the player sees which path was wrong.
    std::string lastTried = givenFolder;
    if (givenFolder.empty()) {
        for (const std::string& candidate : standardDataCandidates()) {
            std::cout << "  Looking in " << candidate << std::endl;
            if (tryDataDir(candidate))
                return candidate;
            startupLog("not found in " + candidate);
            lastTried = candidate;
        }
    }
    if (tryDataDir(givenFolder))
        return givenFolder;
    startupLog("not found in " + lastTried);
    std::cerr << "data files not found " << std::endl;
    startupLog(archiveName() + " not found.");
    startupLog("Fatal error.");
    startupFailed = true;
    return "";
}

void loadResources(const std::string& dataFolder)
{
    std::string found = findDataDir(dataFolder);
    if (found.empty()) {
        std::cout << "loading resources failed " << std::endl;
        return;
    }
    setDataDir(found);
    if (soundLoader)
        soundLoader(found);
}
