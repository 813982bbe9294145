#pragma once
// The saved games of the write folder: numbered slots and the autosave slot,
// each a save file with a thumbnail beside it. Every name of a save file or
// a thumbnail comes from slotFileName, so that saving, loading and the slot
// list always mean the same files.
#include <string>
#include <vector>

// The autosave slot's number in the slot list.
constexpr int autoSaveSlot = 0;

// "/orvy2save_3" for slot 3, "/orvy2save_auto" for the autosave slot; the
// leading "/" is the root of the write folder.
std::string saveSlotName(int number);

enum class SlotFile { save, thumbnail };
// The save file or the thumbnail of a slot name.
std::string slotFileName(const std::string& slotName, SlotFile file);

struct SaveSlot {
    int number = 0; // autoSaveSlot for the autosave
    std::string name;
};

// The slots in the write folder, found by their save files or their
// thumbnails (either is enough): the numbered ones in ascending number, then
// the autosave slot when it exists.
struct SaveSlotScan {
    std::vector<SaveSlot> slots;
    // The highest number found; 1 when none was, so the first save is 2.
    int highestSlot = 1;
};

// Numbers are tried from 1 and the scan stops after 51 misses in a row.
SaveSlotScan scanSaveSlots();
// The name of a new numbered slot: one above the highest found.
std::string nextSaveName();
