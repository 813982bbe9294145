/*
 * Fills the cells of the "score", "postgame" and "onlinescore" dialogs from the session and from
 * the score transfer. fillGameSummary works out the ending kind and passes it to showPostgame,
 * which records a killer for every kind but 0. submitScore puts that record into the report,
 * clears it and starts the transfer, and pollScoreDownload later turns the outcome into a message
 * or the first table. A missing dialog or cell is passed over silently.
 */
#include "ui/ScoreScreens.h"

#include "core/ImageStore.h"
#include "core/Settings.h"
#include "core/TextCatalogue.h"
#include "entity/EntityType.h"
#include "entity/QuestFlagIndex.h"
#include "entity/Thing.h"
#include "entity/TypeIds.h"
#include "game/Game.h"
#include "game/GroupTable.h"
#include "score/GameSummary.h"
#include "score/ScoreDownload.h"
#include "ui/DialogManager.h"

namespace {

// Between calls this is 0 or 1: togglePostgamePage draws page 2 and then goes back to 0.
int page = 0;

const char* const tabNames[3] = {"generalscore", "leaguescore", "hoodscore"};

DialogCell* cellOf(Dialog* d, const char* name, int index = 0) { return d ? d->findCell(name, index) : nullptr; }

void setText(Dialog* d, const char* name, int index, const std::string& text)
{
    if (DialogCell* c = cellOf(d, name, index)) c->setText(text);
}

void setNumber(Dialog* d, const char* name, unsigned value)
{
    if (DialogCell* c = cellOf(d, name)) c->setNumber(int(value));
}

void setType(Dialog* d, const char* name, int type)
{
    if (DialogCell* c = cellOf(d, name)) c->type = type;
}

// The messages borrow the name cells of table rows 1 and 2, so clearScoreRows removes them like
// any other row text.
void scoreLines(const char* first, const char* second)
{
    Dialog* d = getDialog("onlinescore");
    setText(d, "name", 1, first);
    setText(d, "name", 2, second);
}

// The picture of an avatar number of the answer; none for a number that
// names no avatar type.
ImageHandle avatarIcon(const std::string& field)
{
    int n = 0;
    // The range check comes before the addition below, so a huge number in the answer cannot
    // overflow the type number.
    if (!leadingNumber(field, n) || n < -100000 || n > 100000) return 0;
    return typeIcon(n + heroLook1Type);
}

unsigned heroLevel(const Game& game) { return game.player() ? game.player()->level() : 0u; }

} // namespace

void clearScoreRows()
{
    Dialog* d = getDialog("onlinescore");
    if (!d) return;
    for (int r = 1; r <= scoreTableRows; ++r) {
        // The dialog may hold fewer rows than scoreTableRows; the first row without a "place" cell
        // ends the loop.
        if (!d->findCell("place", r)) break;
        for (const char* n : {"place", "name", "level", "score"}) setText(d, n, r, "");
        if (DialogCell* a = d->findCell("avatar", r)) a->icon = 0;
    }
}

void showScoreTab(int tab)
{
    Dialog* d = getDialog("onlinescore");
    if (!d || tab < 0 || tab > 2) return;
    for (const char* n : tabNames) setType(d, n, cellButton);
    // The chosen tab becomes a label and the other two stay buttons. The backgrounds are set
    // afterwards because they depend on the type.
    setType(d, tabNames[tab], cellLabel);
    for (const char* n : tabNames)
        if (DialogCell* c = cellOf(d, n)) c->setBackground();

    const auto& tables = scoreDownload().tables();
    // Without a table for this tab the rows stay as they are, since clearing happens only after
    // this check.
    if (int(tables.size()) <= tab) return;
    clearScoreRows();
    const ScoreTable& table = tables[std::size_t(tab)];
    for (std::size_t i = 0; i < table.size() && int(i) < scoreTableRows; ++i) {
        const ScoreRow& row = table[i];
        // Cell indices start at 1: table[0] goes to row 1.
        const int r = int(i) + 1;
        if (!d->findCell("place", r)) continue;
        // Column 2 and those after 5 are ignored. A short row leaves its remaining cells blank, as
        // all rows were cleared before.
        for (std::size_t c = 0; c < row.size(); ++c) {
            switch (c) {
            case 0: setText(d, "place", r, row[c]); break;
            case 1: setText(d, "name", r, row[c]); break;
            case 3:
                if (DialogCell* a = d->findCell("avatar", r)) a->icon = avatarIcon(row[c]);
                break;
            case 4: setText(d, "level", r, row[c]); break;
            case 5: setText(d, "score", r, row[c]); break;
            default: break;
            }
        }
    }
}

void submitScore(Game& game)
{
    scoreLines("Connecting...", "");
    ScoreDownload& download = scoreDownload();
    // The earlier report is still under way; its answer is shown when it
    // comes, and this report would only repeat it.
    if (download.busy()) return;

    const ScoreSettings& settings = scoreSettings();
    const ScoreReport report = scoreReportOf(game, heroLevel(game), scoreKiller());
    const std::string url =
        scoreReportUrl(report, scoreServerBase(settings.serverHost), scoreCheckValue(report, settings.checkText));
    // The report above has already taken the killer, so it can be reset for the next game only
    // from here on.
    setScoreKiller(0);
    game.questFlags()->setAt(flagSubmitted, true);
    download.start(url, settings);
}

void pollScoreDownload(Game& game)
{
    const ScoreOutcome outcome = scoreDownload().poll(game.questFlags()->at(flagSubmitted) != 0);
    if (outcome == ScoreOutcome::None) return;
    // Rows are cleared for failures too, or old entries would stand around the two message lines.
    clearScoreRows();
    if (outcome == ScoreOutcome::ConnectionFailed)
        scoreLines("Connection", "failed.");
    else if (outcome == ScoreOutcome::AttemptFailed)
        scoreLines("Attempt", "failed.");
    else
        showScoreTab(0);
}

void leaveScoreSession()
{
    abandonScoreDownload();
    page = 0;
}

int postgamePage() { return page; }

// Text 0 of a kind is its label, 1 and 2 name the image and header picture, and the page texts
// start at 3.
void showPostgame(int kind)
{
    const std::string label = postgameText(kind, 0);
    setText(getDialog("score"), "end", 0, label);

    Dialog* d = getDialog("postgame");
    setText(d, "label", 0, label);
    if (DialogCell* c = cellOf(d, "image")) c->icon = loadImage(postgameText(kind, 1));
    if (DialogCell* c = cellOf(d, "header_img")) c->icon = loadImage(postgameText(kind, 2));
    // A death keeps the text that the end of the game wrote (who killed the
    // hero, or the trap).
    if (kind != 0) {
        setText(d, "text", 0, postgameText(kind, page + 3));
        setScoreKiller(kind);
    }
    // Kind 3 offers "continue" on pages 0 and 1, then the score and main menu buttons on page 2.
    // Other kinds show those two at page 0.
    const bool more = (kind == 3 && page == 0) || page == 1;
    setType(d, "continue", more ? cellButton : cellEmpty);
    setType(d, "score", more ? cellEmpty : cellButton);
    setType(d, "mainmenu", more ? cellEmpty : cellButton);
}

// From page 0 the first call shows page 1, text 4; the second shows page 2, text 5, and resets the
// counter after drawing.
void togglePostgamePage()
{
    ++page;
    showPostgame(3);
    if (page == 2) page = 0;
}

void fillGameSummary(Game& game)
{
    Dialog* d = getDialog("score");
    const QuestFlags& flags = *game.questFlags();
    const int kind = endingKind(flags);
    unsigned survivors = 0;
    if (endingShowsSurvivors(kind)) survivors = unsigned(game.groups()->allianceStrength());
    showPostgame(kind);

    setNumber(d, "level", heroLevel(game));
    // The division drops the remainder: a world time of 12345 is shown as 123.
    setNumber(d, "time", unsigned(game.worldTime()) / 100u);
    setNumber(d, "score", game.score());
    setNumber(d, "survivor", survivors);
    if (DialogCell* c = cellOf(d, "avatar")) c->icon = game.heroImage();
    setText(d, "desc", 0, summaryDescription(game.role(), game.difficulty()));
    const ConductTexts conduct = conductTexts(flags, game.difficulty());
    setText(d, "conduct1", 0, conduct.first);
    setText(d, "conduct2", 0, conduct.second);
    setText(d, "name", 0, playerName());
    if (DialogCell* c = cellOf(d, "league")) c->setNumber(playerLeague());
}
