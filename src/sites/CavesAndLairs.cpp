/*
 * Runs six site builders on one shared generator, so reordering the calls would hand the sites
 * different random draws.
 */
#include "sites/CavesAndLairs.h"

#include "sites/Cave.h"
#include "sites/Crypt.h"
#include "sites/IceLair.h"
#include "sites/Lair.h"
#include "sites/SabertoothLair.h"
#include "sites/WolfCaves.h"

void createCavesAndLairs(Game& game, Random& rng)
{
    createCrypt(game, rng);
    createSabertoothLair(game, rng);
    createWolfCaves(game, rng);
    createCave(game, rng);
    createLair(game, rng);
    createIceLair(game, rng);
}
