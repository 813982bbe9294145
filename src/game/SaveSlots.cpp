#include "game/SaveSlots.h"

#include "core/FileReplacement.h"
#include "core/TextCatalogue.h"

std::string saveSlotName(int number)
{
    return "/orvy2save_" + (number == autoSaveSlot ? std::string("auto") : std::to_string(number));
}

std::string slotFileName(const std::string& slotName, SlotFile file)
{
    // The catalogue's save folder text is empty, so a slot's save file is
    // the slot name itself; the thumbnail carries ".bmp".
    if (file == SlotFile::thumbnail) return slotName + ".bmp";
    return sessionText() + slotName;
}

namespace {

// A slot is there when its save file or its picture is: a save whose
// picture is missing (a kill between the two renames, a file copied without
// it) is still a game to load, and its number is taken.
bool slotExists(const std::string& name)
{
    return saveFileExists(slotFileName(name, SlotFile::save)) || saveFileExists(slotFileName(name, SlotFile::thumbnail));
}

} // namespace

SaveSlotScan scanSaveSlots()
{
    SaveSlotScan scan;
    scan.highestSlot = 0;
    int misses = 0;
    for (int n = 1; n <= 9999; ++n) {
        const std::string name = saveSlotName(n);
        if (slotExists(name)) {
            scan.slots.push_back({n, name});
            scan.highestSlot = n;
            misses = 0;
        } else if (++misses > 50) {
            break;
        }
    }
    const std::string autoName = saveSlotName(autoSaveSlot);
    if (slotExists(autoName)) scan.slots.push_back({autoSaveSlot, autoName});
    if (scan.highestSlot == 0) scan.highestSlot = 1;
    return scan;
}

std::string nextSaveName() { return saveSlotName(scanSaveSlots().highestSlot + 1); }
