#pragma once
// Opening the conversation screen ("conversation") for a person. What the
// person says and the answers come from the conversation code; until it
// runs, the screen shows who is speaking, an empty text and no answers.
class Thing;

void openConversationPanel(Thing& person, int node);
