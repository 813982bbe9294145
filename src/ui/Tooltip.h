#pragma once
// Where dialog tooltips appear: the transient bottom line of the message log.
// Tests may put handlers of their own in its place.
#include <string>

struct TooltipHandlers {
    void (*show)(const std::string& text) = nullptr;  // put up the tooltip line
    void (*clear)() = nullptr;                        // take it down again
};

// Empty handlers give the message log back its lines.
void setTooltipHandlers(TooltipHandlers handlers);
void showTooltipLine(const std::string& text);
void clearTooltipLine();
