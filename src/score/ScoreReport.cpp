/*
 * Turns an ended game into the URL that reports it. The report is filled once from the game and
 * the player's settings; the check value is then computed from it and passed with the same report
 * to the URL builder. Both texts format numbers through one helper, so a value reads the same in
 * each.
 */
#include "score/ScoreReport.h"

#include "core/Settings.h"
#include "game/Game.h"
#include "score/Md5.h"

namespace {

// Shared by the whole program and kept until set again; scoreReportOf takes its killer as an
// argument instead of reading this.
int killerCode = 0;

// Reports write every number as an unsigned 32-bit decimal.
std::string number(std::int64_t v) { return std::to_string(std::uint32_t(v)); }

} // namespace

ScoreReport scoreReportOf(const Game& game, std::uint32_t heroLevel, int killer)
{
    ScoreReport r;
    r.score = game.score();
    r.level = heroLevel;
    r.difficulty = game.difficulty();
    r.name = playerName();
    r.league = playerLeague();
    r.role = game.role();
    // Type 525 gives 2; a type below 523 would be negative and wrap to a large number in the URL.
    r.avatar = game.avatar() - 523;
    r.killer = killer;
    r.flagCode = game.questFlags()->scoreCode();
    return r;
}

std::string scoreCheckText(const ScoreReport& r, const std::string& fixedText)
{
    // The name goes in raw here, while the URL carries it percent-encoded.
    return fixedText + r.name + number(r.league) + number(r.score) + number(r.level) + r.flagCode +
           number(r.killer);
}

std::string scoreCheckValue(const ScoreReport& r, const std::string& fixedText)
{
    Md5 md5;
    md5.update(scoreCheckText(r, fixedText));
    md5.finalize();
    return md5.hexDigest().substr(0, 5);
}

std::string scoreReportUrl(const ScoreReport& r, const std::string& serverBase, const std::string& checkValue)
{
    return serverBase + "/report_orvy2.php?g=2" + "&s=" + number(r.score) + "&l=" + number(r.level) +
           "&d=" + number(r.difficulty) + "&n=" + percentEncode(r.name) + "&t=" + number(r.league) +
           "&r=" + number(r.role) + "&a=" + number(r.avatar) + "&k=" + number(r.killer) +
           "&p=" + percentEncode(r.flagCode) + "&h=" + percentEncode(checkValue) + "&v=1";
}

std::string percentEncode(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes from 0x80 up give valid digit indices: 0xE9 becomes "%E9".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

int scoreKiller() { return killerCode; }

void setScoreKiller(int code) { killerCode = code; }
