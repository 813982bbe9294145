/*
 * Ends a headless run and reports its result. One function brings the hero's death about through
 * ordinary combat; the other prints the ending and the summary, then sends the score and waits for
 * the answer. The killer code is shared state outside the listener: a story ending overwrites it,
 * the report copies it, and only then is it cleared.
 */
#include "EndReport.h"

#include "core/TextCatalogue.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "game/Game.h"
#include "score/GameSummary.h"
#include "score/ScoreDownload.h"
#include "score/ScoreReport.h"

#include <chrono>
#include <cstdio>
#include <thread>

// The leading :: picks the free function; without it the method would call itself without end.
void EndListener::setScoreKiller(int code) { ::setScoreKiller(code); }

bool killHero(Game& game, int creatureType)
{
    Thing* hero = game.player();
    if (!hero) return false;
    const Coord at = hero->position();
    Thing* killer = nullptr;
    // Tries the eight cells around the hero until a spawn succeeds: d = 1 gives offset (-1, -1), d
    // = 6 gives (1, 0), and d = 5 is his own cell, so it is skipped.
    for (int d = 1; d <= 9 && !killer; ++d)
        if (d != 5) killer = game.spawnThing(creatureType, 10, at.add((d - 1) % 3 - 1, (d - 1) / 3 - 1, 0));
    if (!killer) return false;
    killer->setSide(10);
    // Blow after blow until one lands; the hero keeps one hit point.
    for (int i = 0; i < 500 && game.state() == SessionState::Playing; ++i) {
        // Repeated before each blow, so hit points regained during a world turn don't prolong the
        // fight.
        if (hero->vitality()->current() > 1) hero->vitality()->setCurrent(1);
        if (!game.attack(killer, hero)) return false;
        game.runWorldTurn();
    }
    // False too when 500 rounds pass without a death, or the game ended with the hero alive.
    return game.state() == SessionState::Ended && hero->isDead();
}

int reportEnd(Game& game, const EndListener& listener)
{
    const QuestFlags& flags = *game.questFlags();
    const int kind = endingKind(flags);
    std::printf("post-game: ending %d, \"%s\"\n", kind, postgameText(kind, 0).c_str());
    if (kind == 0) {
        std::printf("  %s\n", listener.postgameText.c_str());
    } else {
        // Ending 0 skips this, so a killer code stored earlier goes into the report.
        setScoreKiller(kind);
        for (int part = 3; part <= 5; ++part)
            if (!postgameText(kind, part).empty()) std::printf("  %s\n", postgameText(kind, part).c_str());
    }
    const unsigned level = game.player() ? game.player()->level() : 0u;
    std::printf("summary:%s, level %u, time %d, score %u\n", summaryDescription(game.role(), game.difficulty()).c_str(),
                level, game.worldTime() / 100, game.score());
    const ConductTexts conduct = conductTexts(flags, game.difficulty());
    std::printf("%s%s", conduct.first.c_str(), conduct.second.c_str());

    // The same steps as the summary's "Send!" button.
    const ScoreSettings& settings = scoreSettings();
    // Must come before the killer code is reset below.
    const ScoreReport report = scoreReportOf(game, level, scoreKiller());
    std::printf("report: killer %d, flag code %s\n", report.killer, report.flagCode.c_str());
    const std::string url =
        scoreReportUrl(report, scoreServerBase(settings.serverHost), scoreCheckValue(report, settings.checkText));
    setScoreKiller(0);
    game.questFlags()->setAt(flagSubmitted, true);
    ScoreDownload& download = scoreDownload();
    if (!download.start(url, settings)) {
        std::printf("report: the transfer could not be started\n");
        return 1;
    }
    ScoreOutcome outcome = ScoreOutcome::None;
    // Polled like the frame loop; the transfer's own time-out ends it.
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(settings.totalTimeoutMs + settings.connectTimeoutMs + 2000);
    // With time-outs of 10000 and 5000 ms, polling stops after 17 seconds at the latest.
    while (download.busy() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        outcome = download.poll(true);
    }
    download.abandon();
    if (outcome == ScoreOutcome::ConnectionFailed) {
        std::printf("report: Connection failed.\n");
        return 1;
    }
    if (outcome != ScoreOutcome::Tables) {
        std::printf("report: Attempt failed.\n");
        return 1;
    }
    static const char* const titles[3] = {"General", "League", "Neighbourhood"};
    // Stops at whichever is fewer, the tables received or the three titles.
    for (std::size_t t = 0; t < download.tables().size() && t < 3; ++t) {
        std::printf("%s:\n", titles[t]);
        for (const ScoreRow& row : download.tables()[t])
            std::printf("  %6s  %-20s avatar %-3s level %-4s %s\n", row[0].c_str(), row[1].c_str(), row[3].c_str(),
                        row[4].c_str(), row[5].c_str());
    }
    return 0;
}
