#pragma once
// The mage's tower, seat of the Mercenaries: six floors above the tower
// gate (17 the hall behind the gate up to 22 the mage's own floor), a
// "Magetower" group on each, the "Wizard Tower" group before the gate, and
// three story groups that sleep until their flag is set: the envoy to the
// sultan, the Mercenaries' army and the Black Knight's troop at Nerauta.
class Game;
class Random;

void placeMageTowerAndMercenaries(Game& game, Random& rng);
