/*
 * Derives the texts of a finished game's summary from its quest flags, role and difficulty. The
 * flags are only read, and where several results could apply, the order of the tests decides.
 * conductTexts puts the title from summaryTitle ahead of its own lines, so a title also shifts
 * where the text is split.
 */
#include "score/GameSummary.h"

#include "game/Game.h"

int endingKind(const QuestFlags& f)
{
    // Must precede the next test, which would otherwise answer 1 for this case too. Further down,
    // the first flag set wins: with Orvy both taken and freed the result is 2.
    if (f.at(flagBloodtreeDead) && f.at(flagUnitedWithDemon)) return 7;
    if (f.at(flagBloodtreeDead)) return 1;
    if (f.at(flagOrvyTaken)) return 2;
    if (f.at(flagOrvyFreed)) return 3;
    if (f.at(flagFairyStayWithThem)) return 4;
    if (f.at(flagDrownedInDemon)) return 5;
    if (f.at(flagTerminallyEnslaved)) return 6;
    return 0;
}

bool endingShowsSurvivors(int kind) { return kind != 0 && kind != 4; }

std::string summaryTitle(const QuestFlags& f, int difficulty)
{
    // An empty result means no title. It takes hard difficulty, one of the three deeds below and
    // none of the spoiler flags.
    if (difficulty != Difficulty::hard) return std::string();
    if (!f.at(flagBloodtreeDead) && !f.at(flagOrvyFreed) && !f.at(flagOrvyTaken)) return std::string();
    for (int spoiler : {flagKilledInnocents, flagLied, flagCannibal, flagCheated, flagCheatedLocations})
        if (f.at(spoiler)) return std::string();

    const bool noTeleport = !f.at(flagUsedTeleport);
    const bool noWeapons = !f.at(flagUsedWeapons);
    const bool noMagic = !f.at(flagUsedMagic);
    std::string title = "Victor";
    if (f.at(flagMageDead) && f.at(flagNecromancerDead) && f.at(flagBloodtreeDead) && f.at(flagShamanDead) &&
        f.at(flagWyrmDead)) {
        // Later lines override earlier ones: without teleport and magic but with weapons the title
        // is Champion, and only all three abstentions together give Hero.
        title = "Warrior";
        if (noTeleport) title = "Conqueror";
        if (noWeapons) title = "Master";
        if (noMagic) title = "Champion";
        if (noTeleport && noWeapons && noMagic) title = "Hero";
    } else if (!f.at(flagKilled)) {
        // Reached when at least one of the five is not dead and nothing was killed. Either eating
        // flag keeps the title at Model.
        title = "Model";
        if (!f.at(flagCarnivore) && !f.at(flagEggivore)) {
            title = "Paragon";
            if (f.at(flagOrvyFreed) && noMagic) title = "Apotheosis";
        }
    } else if (noMagic) {
        // Here something was killed, but not all five. If magic was used as well, Victor stands.
        title = "Abstainer";
    }
    return title;
}

ConductTexts conductTexts(const QuestFlags& f, int difficulty)
{
    ConductTexts out;
    // The first seven lines go to the first text and the rest to the second. The title counts, so
    // a title and eight conducts split into seven and two.
    int written = 0;
    auto line = [&](const std::string& text) {
        (written > 6 ? out.second : out.first) += text + "\n";
        ++written;
    };
    const std::string title = summaryTitle(f, difficulty);
    if (!title.empty()) line(title + ".");

    const bool mermaids = f.at(flagMermaidAccepted);
    const bool wyrm = f.at(flagWyrmDead);
    // Rows are written in this order. At most one of the three mermaid and wyrm rows holds, and
    // the line about innocents appears only after some killing, since "Never took live." already
    // covers it.
    const struct {
        bool holds;
        const char* text;
    } lines[] = {
        {f.at(flagRefugeesAccepted) && (f.at(flagRefugeesRescued1) || f.at(flagRefugeesRescued2)),
         "Rescued refugees."},
        {bool(f.at(flagSultanAssist)), "Convinced Raseth."},
        {bool(f.at(flagSultanDead)), "Killed the Sultan."},
        {bool(f.at(flagMageDead)), "Killed Alxasar."},
        {bool(f.at(flagNecromancerDead)), "Defeated Kalanxa."},
        {bool(f.at(flagShamanDead)), "Defeated the Orcs."},
        {bool(f.at(flagBlackknightKilled)), "Killed Black Knight."},
        {mermaids && wyrm, "Helped the mermaids."},
        {mermaids && !wyrm, "Disappointed mermaids."},
        {wyrm && !mermaids, "Killed the wyrm."},
        {!f.at(flagKilled), "Never took live."},
        {f.at(flagKilled) && !f.at(flagKilledInnocents), "Killed no innocents."},
        {!f.at(flagUsedMagic), "Abstained magic."},
        {!f.at(flagUsedWeapons), "Never used weapons."},
        {!f.at(flagUsedTeleport), "Never teleported."},
        {!f.at(flagLied), "Didn't lie."},
        {bool(f.at(flagCannibal)), "Practised cannibalism."},
    };
    for (const auto& l : lines)
        if (l.holds) line(l.text);
    return out;
}

std::string summaryDescription(int role, int difficulty)
{
    // Any role but 2 and 3 reads as Paladin, and any difficulty but 1 and 7 as Medium. Role 3 at
    // difficulty 7 gives "Scout/Hard" after two spaces.
    const char* roleName = role == 2 ? "Wizard" : role == 3 ? "Scout" : "Paladin";
    const char* difficultyName = difficulty == 1 ? "Easy" : difficulty == 7 ? "Hard" : "Medium";
    return std::string("  ") + roleName + "/" + difficultyName;
}
