#pragma once
// The scrambled form of a catalogue text: four bytes of seed, then every byte
// of the text mixed with a key stream drawn from that seed. Shared by the
// build step that stores the texts and the catalogue that reads them.
#include <cstdint>
#include <string>

namespace textscramble {

inline std::uint8_t nextKey(std::uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<std::uint8_t>(state >> 23);
}

inline std::uint32_t startState(std::uint32_t seed)
{
    std::uint32_t s = seed ^ 0x6a09e667u;
    return s ? s : 0x9e3779b9u;
}

inline std::string scramble(const std::string& plain, std::uint32_t seed)
{
    std::string out;
    out.reserve(plain.size() + 4);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((seed >> (8 * i)) & 0xff);
    std::uint32_t state = startState(seed);
    for (char c : plain) out += static_cast<char>(static_cast<std::uint8_t>(c) ^ nextKey(state));
    return out;
}

// In place; a text shorter than its seed becomes the empty text.
inline void unscramble(std::string& text)
{
    if (text.size() < 4) {
        text.clear();
        return;
    }
    std::uint32_t seed = 0;
    for (int i = 0; i < 4; ++i) seed |= std::uint32_t(static_cast<std::uint8_t>(text[std::size_t(i)])) << (8 * i);
    std::uint32_t state = startState(seed);
    for (std::size_t i = 4; i < text.size(); ++i)
        text[i - 4] = static_cast<char>(static_cast<std::uint8_t>(text[i]) ^ nextKey(state));
    text.resize(text.size() - 4);
}

} // namespace textscramble
