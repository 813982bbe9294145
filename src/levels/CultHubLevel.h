#pragma once
// The hub of the cult halls: a stepped hall in three tiers round a water
// basin, symmetric in both axes, with a floor rim two cells wide round the
// water and an aisle down the middle that the basin cuts in two; the rims at
// the widest tier join the halves. Two ways up in the upper aisle, five ways
// down in the lower aisle and on the landing below it.
class Random;
class SimpleMap;

void buildCultHubLevel(SimpleMap* map, Random* rng, int upLeftLevel, int upRightLevel, int downCentreLevel,
                       int downOuterLeftLevel, int downInnerLeftLevel, int downOuterRightLevel,
                       int downInnerRightLevel);
