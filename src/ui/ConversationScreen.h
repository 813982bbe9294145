#pragma once
// Opening the conversation screen ("conversation") for a person. What the
// person says and the answers come from the conversation code; until it
// runs, the screen shows who is speaking, an empty text and no answers.
#include <optional>
#include <string>

class Thing;

void openConversationPanel(Thing& person, int node);
// A report of the story (news, directions) as the new text of the
// conversation's text box; no report leaves the box as it is.
void showConversationText(const std::optional<std::string>& text);
