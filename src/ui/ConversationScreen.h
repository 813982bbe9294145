#pragma once
// The conversation screen ("conversation"): what a person says, written from
// the pages of the conversation interpreter, and the clicks on its answers.
// The partner is the session's (Game::conversationPartnerId), held by id
// only: a partner that has left the world (a kobold that ran off mid-talk)
// ends the conversation at the next click, and nothing here reads it again.
#include <optional>
#include <string>

class Dialog;
struct DialogCell;
class Game;
class Thing;
struct ConversationPage;

// The hero walked into person: the conversation opens at node and shows
// the person's first words.
void openConversationPanel(Game& game, Thing& person, int node);
// A click on one of the dialog's cells: an answer runs the interpreter on
// its target, and the result keeps, ends or turns the conversation into the
// teleport list.
void onConversationClick(Game& game, DialogCell& cell);
// The page into the dialog's cells; a page that changes nothing is skipped.
void showConversationPage(Dialog& dialog, const ConversationPage& page);
// A report of the story (news, directions) as the new text of the
// conversation's text box; no report leaves the box as it is.
void showConversationText(const std::optional<std::string>& text);
