// The script half of the dump: checks every conversation script of the text
// catalogue as the interpreter will read it, and the catalogue's keys of
// the scripts (a part outside 1 to 17, a script no type talks with).
#include "Modes.h"

#include "core/TextCatalogueData.h"
#include "entity/ConversationScripts.h"
#include "entity/EntityType.h"
#include "entity/EntityTypeTable.h"
#include "story/ScriptCheck.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

ImageHandle noImages(const std::string&) { return 1; }

} // namespace

// Works in two passes: the catalogue's talk entries are first grouped into node sets by script,
// then each script is checked against its set. Returns 2 for a bad argument, 1 when problems were
// reported, otherwise 0.
int runScriptMode(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--scripts") != 0) {
            std::fprintf(stderr, "usage: worlddump --scripts\n");
            return 2;
        }
    setTypeImageLoader(&noImages);
    buildTypeTable();
    std::set<int> spoken;
    // A negative key is no script. Types sharing a script add its key once.
    for (int id = 0; id < typeTableSize; ++id)
        if (int key = conversationScriptKey(typeTalkFunction(id)); key >= 0) spoken.insert(key);

    int problems = 0;
    auto report = [&problems](int key, const std::string& what) {
        std::printf("script %d: %s\n", key, what.c_str());
        ++problems;
    };
    // Script key to node indices. Several parts of one node collapse into one index, so nodes are
    // not counted twice.
    std::map<int, std::set<int>> scripts;
    for (std::size_t i = 0; i < catalogueEntryCount; ++i) {
        const CatalogueEntry& e = catalogueEntries[i];
        if (std::strcmp(e.family, "talk") != 0) continue;
        // Indices count from 0 but are reported from 1: index 4 is printed as node 5. Refused
        // entries add no node.
        if (e.key2 < 0) report(e.key1, "an entry under node index " + std::to_string(e.key2));
        else if (e.key3 < 1 || e.key3 > 17)
            report(e.key1, "node " + std::to_string(e.key2 + 1) + ": part " + std::to_string(e.key3) + " is never read");
        else scripts[e.key1].insert(e.key2);
    }
    int nodes = 0;
    for (const auto& [key, indices] : scripts) {
        // Counted before the lookup, so nodes under an unknown key are in the total too.
        nodes += int(indices.size());
        ConversationScript script = conversationScriptFor(key);
        if (!script) {
            report(key, "no such script key");
            continue;
        }
        if (!spoken.count(key)) report(key, "no type talks with this script");
        // The set yields the indices in ascending order without duplicates.
        for (const std::string& p : checkConversationScript(script, std::vector<int>(indices.begin(), indices.end())))
            report(key, p);
    }
    std::printf("scripts %zu, nodes %d, problems %d\n", scripts.size(), nodes, problems);
    return problems == 0 ? 0 : 1;
}
