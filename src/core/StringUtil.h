#pragma once
// Text cutting and wrapping for the message log and dialog cells, file-name
// extensions, and the spacing test used when places are scattered.
#include "core/Coord.h"

#include <functional>
#include <string>
#include <vector>

// The cursor value of nextToken once the text is used up.
constexpr unsigned tokenEnd = 0xffffffffu;

// The piece of text from pos up to the next sep; pos moves past the first
// character of the separator, or becomes tokenEnd after the last piece.
std::string nextToken(unsigned& pos, const std::string& text, const std::string& sep);
// Every piece between separators, empty ones included ("" gives one piece).
std::vector<std::string> splitText(const std::string& text, const std::string& sep);
// Cuts a line longer than width at spaces; each cut line ends with a space.
std::vector<std::string> wrapLine(const std::string& line, unsigned width);
// Cuts a line at spaces so that every piece passes `fits` (a test of the
// drawn width, without the trailing space); a word that fits on no line
// stands alone. A line that fits comes back as it is; cut lines end with a
// space, as with wrapLine, but no line is empty. `fits` is a per-call
// predicate (the caller's font metrics), not a stored hook.
std::vector<std::string> wrapLineToFit(const std::string& line, const std::function<bool(const std::string&)>& fits);
// Splits at "\n", then wraps each piece.
std::vector<std::string> splitLines(const std::string& text, unsigned width);
// Text after the last ".", or "" when there is none.
std::string fileExtension(const std::string& name);
// True when no listed coordinate lies closer than r (all three axes).
bool farFromAll(Coord pos, const std::vector<Coord>& list, float r);
