// Finding the game data: a fixed list of candidate places (or the one given
// with "-dir"), each mounted into the virtual file system and accepted only
// when the probe image inside it exists and loads.
#pragma once

#include <string>
#include <vector>

// Set by findDataDir when no data was found; gameMain then shows the
// fallback screen.
extern bool startupFailed;

std::string archiveName(); // "orvy2-data_10.zip"
std::string probeImageName(); // "orvy2_10.bmp"
std::vector<std::string> standardDataCandidates();

// Opens the archive that the search mounts first (the given folder's or the
// first standard place's) and reads its directory, so that the mount parses
// it from memory and reads the entries it opens from the file; the whole
// file is read later, with readMountedArchiveWhole. Any other archive the
// search mounts is read whole at its mount.
void readArchiveAhead(const std::string& givenFolder);
// Reads the archive mounted from its directory whole into memory, unless it
// changed since it was opened (then its entries stay read from the file).
// Once, after the first frame; nothing when there is no such archive.
void readMountedArchiveWhole();
bool tryDataDir(const std::string& path);
std::string findDataDir(const std::string& givenFolder);
void loadResources(const std::string& dataFolder);

// The probe goes to the image store unless a test binds another loader
// (null: the image store); the sound bank gets the folder once it is found.
using ProbeImageLoader = int (*)(const std::string& name);
using SoundBankLoader = void (*)(const std::string& folder);
void setProbeImageLoader(ProbeImageLoader loader);
void setSoundBankLoader(SoundBankLoader loader);
