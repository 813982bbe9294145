#pragma once
// The pictures that the panels and the end-of-game screens name, as a folder
// of one-pixel images mounted before any test of the program runs (the
// screens are built once, by the first test that asks for them), so that
// every icon and frame of those screens has a handle of its own and a wrong
// name shows as 0. The item types get handles of their own as well.
#include <string>
#include <vector>

namespace uitest {

// Every name the folder holds.
const std::vector<std::string>& panelPictureNames();

} // namespace uitest
