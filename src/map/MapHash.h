#pragma once
// One fingerprint of what generation wrote: the kinds, second values, tags
// and placed objects of a level (not the seen flags or the change log,
// which belong to play). The tests, the world dump and the save tests all
// use these, so a world that repeats for a seed has one hash everywhere.
#include <cstdint>

class SimpleMap;
class MetaMap2;

// FNV-1a, 64 bits; feed values through mixHash to combine more data
// (groups, sites) into a hash the map functions began.
constexpr std::uint64_t hashSeed = 14695981039346656037ull;
std::uint64_t mixHash(std::uint64_t hash, std::uint64_t value);

std::uint64_t levelHash(const SimpleMap& level, std::uint64_t hash = hashSeed);
// Every level of the world in order, empty ones included (as their size).
std::uint64_t worldMapHash(const MetaMap2& world, std::uint64_t hash = hashSeed);
