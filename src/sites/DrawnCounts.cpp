/*
 * Builds group steps as closures that hold their arguments by value and draw from the site's
 * generator only when run.
 */
#include "sites/DrawnCounts.h"

#include "core/Random.h"

#include <utility>

GroupStep whileBelowDraw(int base, unsigned n, GroupStep step)
{
    return {[base, n, step = std::move(step)](SiteBuild& site, Group& group) {
        // With base 0 and n 6, draws of 3, 4 and 1 run the step twice.
        for (int done = 0; done < base + int(site.rng().randInt(n)); ++done)
            if (step.run) step.run(site, group);
    }};
}

GroupStep pickedMember(LootPicker pick, MemberLevel level, int spot, int faction)
{
    return {[=](SiteBuild& site, Group& group) {
        // The type is drawn in its own statement, as argument order is unspecified and resolving
        // the level may draw too.
        const int type = pick(site.rng());
        group.addMember(type, level.resolve(site), spot, faction);
    }};
}

GroupStep pickedOffer(LootPicker pick, int price, MemberLevel level, int spot, int faction)
{
    return {[=](SiteBuild& site, Group& group) {
        const int type = pick(site.rng());
        group.addOffer(type, price, level.resolve(site), spot, faction);
    }};
}

GroupStep memberOfDrawnLevel(int type, int base, unsigned n, int spot, int faction)
{
    return {[=](SiteBuild& site, Group& group) {
        const int level = base + int(site.rng().randInt(n));
        group.addMember(type, level, spot, faction);
    }};
}
