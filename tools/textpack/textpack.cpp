// textpack OUTPUT.cpp TEXTS...: reads the catalogue's text sources and writes
// the table of scrambled texts that the game links.
//
// Source format: "#" starts a comment line (outside an entry's text); an entry
// starts with "@family key1 key2 [key3]", followed either by " = text" on the
// same line or by the text's lines up to the next "@" line (trailing empty
// lines dropped, inner line breaks kept as "\n"). Lines starting with "@@"
// stand for a text line starting with "@".
//
// "@script KEY" starts a conversation script, written node by node up to the
// next "@" line; it becomes the entries ("talk", KEY, node index, part):
//   #N               node N (1 or more; script index N - 1, node 0 is node 1)
//   T: text          a line of the node's text (several T: lines are joined)
//   C: word          the command         A: word     its argument
//   O: text -> N     the next option and its target (at most seven)
// Blank lines and lines starting with "##" are skipped; a C:, A: or O: line
// may end in a comment after " #".
#include "core/TextScramble.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace {

using Key = std::tuple<std::string, int, int, int>;

struct Entry {
    std::string text;
    std::string origin;
};

std::uint32_t seedOf(const Key& k)
{
    std::uint32_t h = 2166136261u;
    auto mix = [&h](std::uint8_t b) { h = (h ^ b) * 16777619u; };
    for (char c : std::get<0>(k)) mix(std::uint8_t(c));
    for (int v : {std::get<1>(k), std::get<2>(k)})
        for (int i = 0; i < 4; ++i) mix(std::uint8_t(std::uint32_t(v) >> (8 * i)));
    if (int v = std::get<3>(k); v != 0)
        for (int i = 0; i < 4; ++i) mix(std::uint8_t(std::uint32_t(v) >> (8 * i)));
    return h;
}

bool parseHeader(const std::string& line, Key& key, std::string& inlineText, bool& hasInline)
{
    std::string head = line.substr(1);
    hasInline = false;
    std::string::size_type eq = head.find(" = ");
    if (eq != std::string::npos) {
        inlineText = head.substr(eq + 3);
        head = head.substr(0, eq);
        hasInline = true;
    }
    std::istringstream in(head);
    std::string family;
    int k1, k2, k3 = 0;
    std::string extra;
    if (!(in >> family >> k1 >> k2)) return false;
    if (!(in >> k3)) {
        if (!in.eof()) return false;
        k3 = 0;
    } else if (in >> extra) {
        return false;
    }
    key = Key(family, k1, k2, k3);
    return true;
}

std::string trimmed(const std::string& s)
{
    std::string::size_type b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    std::string::size_type e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A word of a C: or A: line, without a trailing comment.
std::string wordOf(const std::string& s)
{
    std::string t = s;
    std::string::size_type c = t.find(" #");
    if (c != std::string::npos) t.erase(c);
    return trimmed(t);
}

// One conversation script in the making: its nodes' parts by index.
struct ScriptBlock {
    int key = -1;
    int node = -1;  // the index being written, -1 before the first "#N"
    std::map<std::pair<int, int>, std::string> parts;
    std::map<int, int> optionCount;
};

// One line of a script block; false with a reason for a bad line.
bool scriptLine(ScriptBlock& b, const std::string& raw, std::string& why)
{
    std::string line = trimmed(raw);
    if (line.empty() || line.rfind("##", 0) == 0) return true;
    if (line[0] == '#') {
        std::string n = wordOf(line.substr(1));
        char* end = nullptr;
        long v = std::strtol(n.c_str(), &end, 10);
        if (n.empty() || *end != '\0' || v < 1 || v > 100000) {
            why = "bad node number";
            return false;
        }
        b.node = int(v - 1);
        if (b.optionCount.count(b.node)) {
            why = "node given twice";
            return false;
        }
        b.optionCount[b.node] = 0;
        return true;
    }
    if (b.node < 0) {
        why = "script line before the first node";
        return false;
    }
    if (line.size() < 2 || line[1] != ':') {
        why = "script line is none of T:, C:, A:, O:";
        return false;
    }
    const std::string rest = line.size() > 2 && line[2] == ' ' ? line.substr(3) : line.substr(2);
    auto& parts = b.parts;
    switch (line[0]) {
    case 'T': {
        std::string& text = parts[{b.node, 1}];
        if (parts.count({b.node, -1})) text += "\n";
        parts[{b.node, -1}] = "";
        text += rest;
        return true;
    }
    case 'C': parts[{b.node, 2}] = wordOf(rest); return true;
    case 'A': parts[{b.node, 3}] = wordOf(rest); return true;
    case 'O': {
        std::string::size_type arrow = rest.rfind("->");
        if (arrow == std::string::npos) {
            why = "option without \"-> target\"";
            return false;
        }
        std::string text = trimmed(rest.substr(0, arrow));
        std::string target = wordOf(rest.substr(arrow + 2));
        char* end = nullptr;
        std::strtol(target.c_str(), &end, 10);
        if (text.empty() || target.empty() || *end != '\0') {
            why = "option needs a text and a number as target";
            return false;
        }
        int& k = b.optionCount[b.node];
        if (k >= 7) {
            why = "more than seven options";
            return false;
        }
        parts[{b.node, 4 + 2 * k}] = text;
        parts[{b.node, 5 + 2 * k}] = target;
        ++k;
        return true;
    }
    default: why = "script line is none of T:, C:, A:, O:"; return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: textpack OUTPUT.cpp TEXTS..." << std::endl;
        return 2;
    }
    std::map<Key, Entry> entries;
    bool ok = true;
    ScriptBlock script;
    std::string scriptOrigin;
    auto closeScript = [&]() {
        if (script.key < 0) return;
        for (const auto& [at, text] : script.parts) {
            if (at.second < 1 || text.empty()) continue;
            Key key("talk", script.key, at.first, at.second);
            auto [it, fresh] = entries.emplace(key, Entry{text, scriptOrigin});
            if (!fresh) {
                std::cerr << scriptOrigin << ": script entry already given at " << it->second.origin << std::endl;
                ok = false;
            }
        }
        script = ScriptBlock();
    };
    for (int a = 2; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in) {
            std::cerr << argv[a] << ": cannot open" << std::endl;
            return 1;
        }
        std::string line;
        int lineNo = 0;
        Entry* open = nullptr;
        auto closeEntry = [&open]() {
            if (!open) return;
            while (!open->text.empty() && open->text.back() == '\n') open->text.pop_back();
            open = nullptr;
        };
        while (std::getline(in, line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string where = std::string(argv[a]) + ":" + std::to_string(lineNo);
            if (script.key >= 0 && (line.empty() || line[0] != '@' || line.rfind("@@", 0) == 0)) {
                std::string why;
                if (!scriptLine(script, line, why)) {
                    std::cerr << where << ": " << why << std::endl;
                    ok = false;
                }
                continue;
            }
            if (line.rfind("@script ", 0) == 0) {
                closeEntry();
                closeScript();
                std::istringstream in(line.substr(8));
                int key;
                std::string extra;
                if (!(in >> key) || (in >> extra) || key < 0) {
                    std::cerr << where << ": bad script header" << std::endl;
                    ok = false;
                    continue;
                }
                script.key = key;
                scriptOrigin = where;
                continue;
            }
            if (line.rfind("@@", 0) == 0) line.erase(0, 1);
            else if (!line.empty() && line[0] == '@') {
                closeScript();
                closeEntry();
                Key key;
                std::string text;
                bool hasInline;
                if (!parseHeader(line, key, text, hasInline)) {
                    std::cerr << where << ": bad entry header" << std::endl;
                    ok = false;
                    continue;
                }
                auto [it, fresh] = entries.emplace(key, Entry{text, where});
                if (!fresh) {
                    std::cerr << where << ": entry already given at " << it->second.origin << std::endl;
                    ok = false;
                    continue;
                }
                if (!hasInline) open = &it->second;
                continue;
            } else if (!open && (line.empty() || line[0] == '#')) {
                continue;
            } else if (!open) {
                std::cerr << where << ": text outside an entry" << std::endl;
                ok = false;
                continue;
            }
            if (!open->text.empty() || !line.empty()) open->text += line + "\n";
        }
        closeEntry();
        closeScript();
    }
    if (!ok) return 1;

    std::ostringstream out;
    out << "// Generated by textpack from the catalogue's text sources: do not edit.\n"
           "#include \"core/TextCatalogueData.h\"\n\nnamespace {\n";
    int n = 0;
    for (const auto& [key, entry] : entries) {
        std::string s = textscramble::scramble(entry.text, seedOf(key));
        out << "const unsigned char t" << n++ << "[] = {";
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (i % 16 == 0) out << "\n    ";
            char buf[8];
            std::snprintf(buf, sizeof buf, "0x%02x,", unsigned(std::uint8_t(s[i])));
            out << buf;
        }
        out << "\n};\n";
    }
    out << "} // namespace\n\nconst CatalogueEntry catalogueEntries[] = {\n";
    n = 0;
    for (const auto& [key, entry] : entries) {
        out << "    {\"" << std::get<0>(key) << "\", " << std::get<1>(key) << ", " << std::get<2>(key) << ", "
            << std::get<3>(key) << ", t" << n
            << ", sizeof t" << n << "},\n";
        ++n;
    }
    if (entries.empty()) out << "    {\"\", 0, 0, 0, nullptr, 0},\n";
    out << "};\nconst std::size_t catalogueEntryCount = " << entries.size() << ";\n";

    // Only replace the output when it changed, so unchanged texts rebuild nothing.
    std::string text = out.str();
    {
        std::ifstream old(argv[1], std::ios::binary);
        std::string prev((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (prev == text) return 0;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << text;
    return file ? 0 : 1;
}
