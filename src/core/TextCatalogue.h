#pragma once
// The game's longer texts, looked up by family and one or two int keys. They
// are stored scrambled and made plain at each lookup; every lookup builds a
// fresh string. Keys without a text give the empty text.
#include <string>

// key3 is read by the conversation texts only.
std::string catalogueLookup(const std::string& family, int key1, int key2, int key3 = 0);
// Turns a text in its stored form into the plain text, in place, and returns
// a copy of the result.
std::string unscrambleText(std::string& text);

// (id, 1): the number k of the entry that names sound id's file; (id, k): the
// file's base name, without folder and extension.
std::string soundNameText(int key1, int key2);
// Start-screen tips, numbered from 0 without gaps.
std::string tipText(int key1, int key2 = 0);
// The help pages 0 to 3 of the game screen.
std::string screenText(int key1, int key2 = 0);
std::string entityTypeText(int key1, int key2);
std::string postgameText(int key1, int key2);
// The suffix of every save file's name (empty: the slot name alone).
std::string sessionText();
std::string inputText(int key1, int key2);
// The conversation scripts, family "talk": (script key, node index, part).
std::string conversationText(int scriptKey, int node, int part);

// The number of tips before the first empty one, at most 100.
int tipCount();
