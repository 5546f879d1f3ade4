#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "util/progress.h"

namespace rokkel {

class RecordDataset;

// One of the three name list generators: the field it reads the name from and the file it writes.
struct NameListKind {
    std::string_view caption;
    std::string_view nameField;
    std::string_view fileName;
};

const NameListKind& itemNameList();        // "name{inv}" into "Item.dat"
const NameListKind& creatureNameList();    // "name" into "Creature.dat"
const NameListKind& gameObjectNameList();  // "name{0}" into "GO.dat"

inline constexpr std::string_view kNameListGathering = "Gathering Required Data from *.dbc file...";
inline constexpr std::string_view kNameListSaving = "Data gathered, saving file...";
inline constexpr int kNameListProgressMaximum = 8500;

// The window's side of a generation: its status label, and the pause before the file is written.
struct NameListSteps {
    std::function<void(std::string_view status)> setStatus;
    std::function<void()> pauseBeforeSave;
};

// The list file's bytes: one line per record, its ID and name as comma text, each line ending in CR LF.
// Gathers from every record of the set (the controls frozen; the set is left after its last record),
// reporting the record count k on progress. Throws the set's errors and the integer message for a last
// record whose "index" does not read.
std::string gatherNameList(RecordDataset& dataset, const NameListKind& kind, Progress& progress,
                           const NameListSteps& steps = {});

// The whole generation: gathers, then writes the list file into folder, replacing an existing one. No
// file is written when gathering fails. Returns the path written.
std::filesystem::path generateNameList(RecordDataset& dataset, const NameListKind& kind,
                                       const std::filesystem::path& folder, Progress& progress,
                                       const NameListSteps& steps = {});

}  // namespace rokkel
