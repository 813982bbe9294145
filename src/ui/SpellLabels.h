#pragma once
// The name and the icon of a spell id or a status effect kind, shared by the
// cast bar, the scroll slots and the effect panel.
#include <string>

using ImageHandle = int;

std::string spellName(int id);
ImageHandle spellIcon(int id);
