#pragma once
// The score service's answer: three tables of text lines (general, league,
// neighbourhood), each the player's own place, then fields six to a row, at
// most 13 rows, ended by ".". The answer comes from the network and is
// checked as such.
#include <iosfwd>
#include <string>
#include <vector>

// place (with "-> " before the player's own), name, a field the screen does
// not show, avatar number, level, score.
using ScoreRow = std::vector<std::string>;
using ScoreTable = std::vector<ScoreRow>;

constexpr int scoreTableRows = 13;
constexpr int scoreRowFields = 6;
// Lines one table may take, empty ones included.
constexpr int scoreTableMaxLines = 80;
// A field is cut to what the widest cell shows.
constexpr std::size_t scoreFieldMaxLength = 24;

// Reads one table from the stream's position into the (empty) table; true
// when the table ended with "." as it should. False on "end", on the end of
// the answer, on a table that runs past its lines without ".", on a line
// other than "." after 13 rows, and on a number too large to be a place.
// The rows read before a failure stay; a row short of six fields is dropped.
bool parseScoreTable(std::istream& in, ScoreTable& table);

// A decimal at the start of a text, as atoi reads it (blanks, a sign,
// digits; 0 when there are none). False when the number leaves the int range.
bool leadingNumber(const std::string& text, int& value);
