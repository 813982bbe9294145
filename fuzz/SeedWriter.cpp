// Writes the records that the game saves as the load fuzzer's seeds, one file
// each: the block's number as the first byte, then its text. Every seed must
// itself hold the round trip.
#include "SaveBlocks.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "fuzz_seeds") << " FOLDER" << std::endl;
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
        std::ofstream out(path, std::ios::binary);
        out.put(char(seed.block));
        out << seed.text;
        if (!out) {
            std::cerr << "cannot write " << path << std::endl;
            return 1;
        }
        ++written;
    }
    std::cout << "fuzz_seeds: " << written << " seeds" << std::endl;
    return 0;
}
