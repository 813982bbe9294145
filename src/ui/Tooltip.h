#pragma once
// Where dialog tooltips appear: the message area of the game screen. The
// message log registers itself here; until it does, tooltips go nowhere.
#include <string>

struct TooltipHandlers {
    void (*show)(const std::string& text) = nullptr;  // put up the tooltip line
    void (*clear)() = nullptr;                        // take it down again
};

void setTooltipHandlers(TooltipHandlers handlers);
void showTooltipLine(const std::string& text);
void clearTooltipLine();
