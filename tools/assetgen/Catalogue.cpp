#include "Catalogue.h"

#include "Art.h"
#include "Inventory.h"
#include "TableNames.h"

#include "core/Sound.h"

#include <set>

namespace assetgen {

std::vector<ImageJob> imageJobs()
{
    std::vector<ImageJob> jobs;
    std::set<std::string> seen;
    auto add = [&](ImageJob job) {
        if (seen.insert(job.path).second)
            jobs.push_back(std::move(job));
    };
    // the screens' pictures first: the tile table also loads the fog
    for (const UiImageInfo& u : uiImages())
        add({u.path, [u] { return drawUi(u); }, u.alpha});
    for (const TileImageInfo& t : tileImages())
        add({t.path, [t] { return drawTile(t, findTileKind(t.kind)); }});
    for (const TransitionSet& s : transitionSets())
        for (int m : transitionMasks())
            add({"trans_source/" + s.name + "_" + std::to_string(m) + ".png", [s, m] { return drawTransition(s, m); }});
    for (const EntityImageInfo& e : entityImages())
        add({e.path, [e] { return drawEntity(e); }});
    add({"orvy2_10.bmp", [] { return drawProbe(); }, false, true});
    // names the game's tables load that the lists above do not cover yet
    for (const std::string& name : tableImageNames())
        if (!seen.count(name))
            add({name, [name] { return drawFallback(name); }});
    return jobs;
}

std::vector<SoundJob> soundJobs()
{
    std::vector<SoundJob> jobs;
    // the names are the text catalogue's, as the sound bank reads them
    for (int id = 0; id < kSoundCount; ++id) {
        std::string file = soundFileName(id);
        if (!file.empty())
            jobs.push_back({id, file});
    }
    return jobs;
}

} // namespace assetgen
