// Writes what the game saves as the load fuzzers' seeds, one file each: for
// the block fuzzer the block's number as the first byte, then its text; for
// the file fuzzer whole save files. Every seed must itself hold the round
// trip, and on damaged copies of each file seed the file fuzzer's kept
// sessions must answer as fresh ones; for the groups-with-turns fuzzer the
// groups blocks, of its own world and of the block fuzzer's. Usage:
// fuzz_seeds BLOCK_FOLDER [FILE_FOLDER [TURNS_FOLDER]]
#include "GroupTurns.h"
#include "SaveBlocks.h"
#include "SaveFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Damaged copies of a save file, spread over all of it and each line of
// its last block: a value one more, a line of no value, taken out or
// repeated, and the file cut there.
std::vector<std::string> damagedCopies(const std::string& text)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t at = text.find('\n'); at != std::string::npos && at + 1 < text.size(); at = text.find('\n', at + 1))
        starts.push_back(at + 1);
    std::vector<std::string> copies;
    const std::size_t step = std::max<std::size_t>(1, starts.size() / 16);
    constexpr std::size_t lastLines = 16;
    for (std::size_t i = 1; i < starts.size(); i += i + lastLines >= starts.size() ? 1 : step) {
        const std::size_t begin = starts[i];
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        const std::string line = text.substr(begin, end - begin);
        const std::string before = text.substr(0, begin), after = text.substr(end);
        const long value = std::strtol(line.c_str(), nullptr, 10);
        copies.push_back(before + std::to_string(value + 1) + "\n" + after);
        copies.push_back(before + "x\n" + after);
        copies.push_back(before + after);
        copies.push_back(before + line + line + after);
        copies.push_back(before);
    }
    return copies;
}

bool writeSeed(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) std::cerr << "cannot write " << path << std::endl;
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "fuzz_seeds") << " BLOCK_FOLDER [FILE_FOLDER [TURNS_FOLDER]]"
                  << std::endl;
        return 2;
    }
    int written = 0;
    for (const SeedRecord& seed : seedRecords()) {
        const std::string fault = roundTripFault(seed.block, seed.text);
        if (!fault.empty()) {
            std::cerr << "seed " << saveBlockName(seed.block) << "-" << seed.name << ": " << fault << std::endl;
            return 1;
        }
        const std::string path = std::string(argv[1]) + "/" + saveBlockName(seed.block) + "-" + seed.name;
        if (!writeSeed(path, std::string(1, char(seed.block)) + seed.text)) return 1;
        ++written;
    }
    if (argc >= 3) {
        for (const SeedFile& seed : saveFileSeeds()) {
            const std::string fault = saveFileFault(seed.text);
            if (!fault.empty() || seed.text.empty()) {
                std::cerr << "seed file-" << seed.name << ": " << (fault.empty() ? "empty" : fault) << std::endl;
                return 1;
            }
            if (!writeSeed(std::string(argv[2]) + "/file-" + seed.name, seed.text)) return 1;
            ++written;
            // The file fuzzer answers on kept sessions: each must answer as
            // a fresh one does.
            for (const std::string& copy : damagedCopies(seed.text)) {
                const std::string kept = keptSessionFault(copy);
                if (!kept.empty()) {
                    std::cerr << "a damaged copy of seed file-" << seed.name << ": " << kept << std::endl;
                    return 1;
                }
            }
        }
    }
    if (argc == 4) {
        std::vector<std::string> turns = groupTurnSeeds();
        for (const SeedRecord& seed : seedRecords())
            if (seed.block == SaveBlock::groups) turns.push_back(seed.text);
        for (std::size_t i = 0; i < turns.size(); ++i) {
            const std::string fault = groupTurnsFault(turns[i]);
            if (!fault.empty()) {
                std::cerr << "seed turns-" << i << ": " << fault << std::endl;
                return 1;
            }
            if (!writeSeed(std::string(argv[3]) + "/turns-" + std::to_string(i), turns[i])) return 1;
            ++written;
        }
    }
    std::cout << "fuzz_seeds: " << written << " seeds" << std::endl;
    return 0;
}
