// Placeholder until the spells bring their names and icons: every spell
// reads as unnamed and shows no icon. Remove this file when they land.
#include "ui/SpellLabels.h"

std::string spellName(int) { return "namemissing"; }

ImageHandle spellIcon(int) { return 0; }
