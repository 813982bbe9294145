#pragma once
// The values a finished game reports to the score service, the check value
// that proves the report comes from the game, and the report's URL.
#include <cstdint>
#include <string>

class Game;

struct ScoreReport {
    std::uint32_t score = 0;
    std::uint32_t level = 0;
    int difficulty = 1;
    std::string name;
    int league = 0;
    int role = 1;
    int avatar = 0; // the avatar's entity type - 523
    int killer = 0;
    std::string flagCode;
};

// The report of an ended game: its score, difficulty, role, avatar and flag
// code, the player's name and league settings, the hero's level and the
// killer code given.
ScoreReport scoreReportOf(const Game& game, std::uint32_t heroLevel, int killer);

// The check text: the fixed text, then name, league, score, level, flag code
// and killer, joined with nothing between.
std::string scoreCheckText(const ScoreReport& report, const std::string& fixedText);
// The first five lowercase hexadecimal digits of the check text's MD5.
std::string scoreCheckValue(const ScoreReport& report, const std::string& fixedText);
// The server base (see scoreServerBase), "/report_orvy2.php?g=2" and the
// pairs of the report, the name percent-encoded.
std::string scoreReportUrl(const ScoreReport& report, const std::string& serverBase, const std::string& checkValue);
// RFC 3986: letters, digits and "-._~" stay, every other byte becomes %XX.
std::string percentEncode(const std::string& text);

// The killer code sent with the next report: 0 when none applies, an
// ending kind 1 to 7, or the killing creature's type + 10.
int scoreKiller();
void setScoreKiller(int code);
