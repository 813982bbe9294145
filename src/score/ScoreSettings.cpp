/*
 * Provides the score settings, built-in values overlaid by the environment, and the base that
 * report URLs start with.
 */
#include "score/ScoreSettings.h"

#include <cstdlib>

namespace {

// Settings from the environment are kept to a sane length.
constexpr std::size_t maxSettingLength = 256;

} // namespace

ScoreSettings& scoreSettings()
{
    // Runs on the first call only; later callers share this object, including changes made through
    // the reference.
    static ScoreSettings settings = [] {
        ScoreSettings s;
        applyScoreEnvironment(s);
        return s;
    }();
    return settings;
}

void applyScoreEnvironment(ScoreSettings& settings)
{
    auto take = [](const char* name, std::string& into) {
        const char* v = std::getenv(name);
        if (!v || !*v) return;
        std::string s(v);
        // An overlong value is ignored whole, not cut.
        if (s.size() <= maxSettingLength) into = s;
    };
    take("VELTHORNE_SCORE_SERVER", settings.serverHost);
    take("VELTHORNE_SCORE_CHECK", settings.checkText);
}

std::string scoreServerBase(const std::string& host)
{
    std::string base = host;
    if (base.find("://") == std::string::npos) base = "http://" + base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}
