/*
 * Lists the saved games page by page, turns clicks on the list into a chosen slot, and reports how
 * saves and loads went. One SaveList, shared by these functions, holds the scanned slots, the page
 * and the chosen name. openSaveDialog scans and fills the rows, onSaveDialogClick turns a row's
 * index back into a slot name, and onSaveClick then asks for the load by setting the game's state.
 * Row indices refer to the last scan, so the rows must be filled again after each new one.
 */
#include "ui/SaveScreen.h"

#include "core/ImageStore.h"
#include "core/FileReplacement.h"
#include "core/SaveStream.h"
#include "game/Game.h"
#include "game/SaveLayout.h"
#include "game/SaveSlots.h"
#include "ui/DialogManager.h"

#include <ctime>
#include <vector>

namespace {

// The screen's state lives for the whole run, like the screen itself.
struct SaveList {
    std::vector<SaveSlot> slots;
    std::string selected;
    int page = 0;
    int lastPage = -1;
    int highestSlot = 1;
};

SaveList& list()
{
    static SaveList l;
    return l;
}

constexpr int rowsPerPage = 5;

void scan()
{
    SaveList& l = list();
    SaveSlotScan found = scanSaveSlots();
    l.slots = std::move(found.slots);
    l.highestSlot = found.highestSlot;
    l.page = 0;
    const int count = int(l.slots.size());
    // Counts pages from 0, rounding up: 12 slots give 2 + 1 - 1 = 2, so pages 0 to 2, while 10
    // give 2 + 0 - 1 = 1. With no slots it is -1.
    l.lastPage = count / rowsPerPage + (count % rowsPerPage != 0 ? 1 : 0) - 1;
}

void setStatus(const std::string& text)
{
    if (Dialog* status = getDialog("savestatus"))
        if (DialogCell* line = status->findCell("status", 0)) line->setText(text);
}

} // namespace

// Takes ctime_r's text, such as "Tue Dec 15 10:36:45 2026" and a newline, turns the newline into a
// space and drops the four characters of the weekday. The time is shown in the local time zone.
std::string saveTimeText(std::uint32_t seconds, bool readable)
{
    if (!readable) return "?";
    const std::time_t t = std::time_t(seconds);
    char buffer[64];
    // The C library gives null for a time it cannot show.
    if (!ctime_r(&t, buffer)) return "?";
    std::string text(buffer);
    if (text.size() < 5 || text.back() != '\n') return "?";
    text.back() = ' ';
    return text.substr(4);
}

// Reads only the head of the save, in the order the fields are stored: a text line, magic,
// version, time, level. A wrong magic or version ends the reading, since the later fields could
// not be trusted.
std::string readSaveSlotLine(int number)
{
    const std::string slot = saveSlotName(number);
    SaveReader in;
    if (!in.load(slotFileName(slot, SlotFile::save))) return "error " + std::to_string(number) + " " + slot;
    std::string line;
    in.readLine(line);
    std::uint32_t magic = 0, version = 0, time = 0, level = 0;
    in.readUnsigned(magic);
    if (magic != saveMagicNumber) return "header error";
    in.readUnsigned(version);
    if (!readableSaveFormat(version)) return "version error";
    in.readUnsigned(time);
    // Noted before the level is read, so a file that ends right after its time still shows the
    // time, with "level ?".
    const bool timeRead = in.good();
    in.readUnsigned(level);
    const bool levelRead = in.good();
    in.resetCount();
    const std::string head = number == autoSaveSlot ? "Auto:  " : std::to_string(number) + ":  ";
    return head + saveTimeText(time, timeRead) + " level " + (levelRead ? std::to_string(level) : "?");
}

void openSaveDialog(Dialog* loadsave, bool rescan)
{
    // The scan comes before the null check, so the list is renewed even without a dialog to show
    // it in.
    if (rescan) scan();
    if (!loadsave) return;
    SaveList& l = list();
    static const ImageHandle border = loadImage("div/saveborder.png");
    if (DialogCell* pages = loadsave->findCell("pages", 0))
        pages->setText(std::to_string(l.page + 1) + " of " + std::to_string(l.lastPage + 1));
    const int count = int(l.slots.size());
    for (int i = 0; i < rowsPerPage; ++i) {
        DialogCell* row = loadsave->findCell("text" + std::to_string(i + 1), 0);
        DialogCell* image = loadsave->findCell("image", i + 1);
        if (!row || !image) continue;
        // Page 0 begins with the last entry: the autosave, then the highest
        // numbers downwards.
        const int index = count - rowsPerPage * l.page - i - 1;
        // With 12 slots, page 2 has index 1 and 0 in its first two rows and negative values in the
        // other three, which are blanked. Index 0 is also a real slot, so it is the label type
        // that keeps a blank row from being chosen.
        if (index < 0 || index >= count) {
            row->setText("");
            row->index = 0;
            row->type = cellLabel;
            image->background = 0;
            image->icon = 0;
            continue;
        }
        const SaveSlot& slot = l.slots[std::size_t(index)];
        row->setText(readSaveSlotLine(slot.number));
        row->index = index;
        row->type = cellButton;
        // A save without its picture is listed all the same, its picture
        // cell left empty.
        const std::string pictureName = slotFileName(slot.name, SlotFile::thumbnail);
        ImageHandle picture = 0;
        if (saveFileExists(pictureName)) {
            picture = loadImage(pictureName);
            // The autosave replaces its picture in place.
            if (slot.number == autoSaveSlot) reloadImage(picture);
        }
        image->background = picture;
        image->icon = border;
    }
}

void onSaveDialogClick(Dialog* loadsave)
{
    SaveList& l = list();
    // Cleared first, so after a page turn or a click beside the rows nothing is chosen and
    // onSaveClick asks for no load.
    l.selected.clear();
    DialogCell* cell = lastClickedCell();
    if (!loadsave || !cell || cell->parent != loadsave) return;
    if (cell->name == "left") {
        if (--l.page < 0) l.page = 0;
        openSaveDialog(loadsave, false);
    } else if (cell->name == "right") {
        if (++l.page > l.lastPage) l.page = l.lastPage;
        openSaveDialog(loadsave, false);
    } else if (cell->index >= 0 && std::size_t(cell->index) < l.slots.size() && cell->type == cellButton &&
               cell->name.rfind("text", 0) == 0) {
        // Kept as a name, not an index, so that a later scan cannot make it mean another slot.
        l.selected = l.slots[std::size_t(cell->index)].name;
    }
}

std::string currentSavePath() { return list().selected; }

// Takes the name as given, without looking for it in the scanned list.
void chooseSavePath(const std::string& path) { list().selected = path; }

int saveListPage() { return list().page; }

int saveListLastPage() { return list().lastPage; }

void saveFromMenu(Game& game)
{
    const bool saved = game.save(false);
    openDialog("savestatus");
    setStatus(saved ? savedText : notSavedText);
}

bool onSaveClick(Game& game, const std::string& dialog, const std::string& cell)
{
    if (dialog == "ingame" && cell == "save") {
        saveFromMenu(game);
    } else if (dialog == "ingame" && cell == "load") {
        openSaveDialog(getDialog("loadsave"), true);
        openDialog("loadsave");
    } else if (dialog == "loadsave" && cell != "close") {
        // Page turns count as handled too, but only a chosen slot changes the state. "close" is
        // left to the caller by returning false.
        onSaveDialogClick(getDialog("loadsave"));
        if (!currentSavePath().empty()) game.setState(SessionState::LoadRequested);
    } else {
        return false;
    }
    return true;
}

void showLoadFailed(const std::string& text)
{
    closeAllDialogs();
    // The title is opened before the status page, so that the status page lies over it.
    openDialog("start");
    openDialog("savestatus");
    setStatus(text);
}

void showSaveStatus(const std::string& text)
{
    openDialog("savestatus");
    setStatus(text);
}
