#include "score/ScoreTable.h"

#include <istream>

namespace {

// A line of the answer: the line feed ends it, a carriage return before it
// is dropped (servers that answer with CR LF), control bytes are shown as
// "?", and the text is cut to what a cell can show.
bool readLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > scoreFieldMaxLength) line.resize(scoreFieldMaxLength);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return true;
}

} // namespace

bool leadingNumber(const std::string& text, int& value)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > 2147483647LL + (negative ? 1 : 0)) return false;
    }
    value = int(negative ? -v : v);
    return true;
}

bool parseScoreTable(std::istream& in, ScoreTable& table)
{
    std::string line;
    if (!in.good() || !readLine(in, line)) return false;
    int own = 0;
    if (!leadingNumber(line, own)) return false;

    ScoreRow row;
    bool ended = false;
    for (int pass = 0; pass < scoreTableMaxLines; ++pass) {
        if (!in.good() || !readLine(in, line)) return false;
        if (line == "end") return false;
        if (line.empty()) continue;
        if (line == ".") {
            ended = true;
            break;
        }
        if (row.empty()) {
            int place = 0;
            if (!leadingNumber(line, place)) return false;
            if (place == own) line = "-> " + line;
        }
        row.push_back(line);
        if (int(row.size()) == scoreRowFields) {
            table.push_back(std::move(row));
            row.clear();
            if (int(table.size()) == scoreTableRows) break;
        }
    }
    if (int(table.size()) == scoreTableRows && !ended) return readLine(in, line) && line == ".";
    return ended;
}
