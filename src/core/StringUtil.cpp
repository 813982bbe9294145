/*
 * Cuts text into pieces by moving a cursor through it. nextToken does the cutting; splitText and
 * both wrap functions call it until the cursor becomes tokenEnd, and splitLines chains splitText
 * with wrapLine. The extension and spacing helpers stand apart from these.
 */
#include "core/StringUtil.h"

std::string nextToken(unsigned& pos, const std::string& text, const std::string& sep)
{
    // A cursor past the end (only a misused one) counts as used up rather
    // than reading outside the text.
    if (pos == tokenEnd || pos > text.size()) {
        pos = tokenEnd;
        return std::string();
    }
    // With "a,b" and ",", the first call gives "a" and leaves pos at 2, the second gives "b" and
    // sets tokenEnd. A text that ends in a separator yields one last empty piece, since pos may
    // equal the size.
    std::size_t i = text.find(sep, pos);
    if (i == std::string::npos) {
        std::string rest = text.substr(pos);
        pos = tokenEnd;
        return rest;
    }
    std::string piece = text.substr(pos, i - pos);
    pos = unsigned(i) + 1;
    return piece;
}

std::vector<std::string> splitText(const std::string& text, const std::string& sep)
{
    std::vector<std::string> out;
    unsigned pos = 0;
    while (pos != tokenEnd) out.push_back(nextToken(pos, text, sep));
    return out;
}

std::vector<std::string> wrapLine(const std::string& line, unsigned width)
{
    if (line.size() <= width) return {line};
    std::vector<std::string> out;
    std::string current;
    unsigned pos = 0;
    while (pos != tokenEnd) {
        std::string word = nextToken(pos, line, " ");
        // The strict test leaves room for the added space: at width 10, "abcd " takes "efgh" (9,
        // then 10 with its space) but not a word of five letters.
        if (current.size() + word.size() < width) {
            current += word;
            current += ' ';
        } else {
            out.push_back(current);
            current = word + ' ';
        }
    }
    out.push_back(current);
    return out;
}

std::vector<std::string> wrapLineToFit(const std::string& line, const std::function<bool(const std::string&)>& fits)
{
    if (fits(line)) return {line};
    std::vector<std::string> out;
    std::string current;
    unsigned pos = 0;
    while (pos != tokenEnd) {
        std::string word = nextToken(pos, line, " ");
        // The test is made before the space is added, and an empty current takes any word, so an
        // overlong word can't push out an empty line.
        if (!current.empty() && !fits(current + word)) {
            out.push_back(current);
            current.clear();
        }
        current += word;
        current += ' ';
    }
    out.push_back(current);
    return out;
}

std::vector<std::string> splitLines(const std::string& text, unsigned width)
{
    std::vector<std::string> out;
    for (const std::string& piece : splitText(text, "\n")) {
        std::vector<std::string> lines = wrapLine(piece, width);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

std::string fileExtension(const std::string& name)
{
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool farFromAll(Coord pos, const std::vector<Coord>& list, float r)
{
    // A distance of exactly r passes, and so does an empty list.
    for (const Coord& c : list)
        if (pos.distance(c) < r) return false;
    return true;
}
