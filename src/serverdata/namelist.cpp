/*
 * Writes the ID-and-name list files from the record set. Three static NameListKind values name the
 * field to read and the file to write. gatherNameList walks every record from first to last into
 * comma-text lines and reports status and progress through the caller's steps. generateNameList
 * writes the resulting bytes into the given folder.
 */
#include "serverdata/namelist.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "exchange/commatext.h"
#include "platform/recorddataset.h"
#include "util/files.h"
#include "util/numbers.h"

namespace rokkel {

const NameListKind& itemNameList() {
    static const NameListKind kind{"Item.dat generation...", "name{inv}", "Item.dat"};
    return kind;
}

const NameListKind& creatureNameList() {
    static const NameListKind kind{"Creature.dat Generation", "name", "Creature.dat"};
    return kind;
}

const NameListKind& gameObjectNameList() {
    static const NameListKind kind{"GO.dat generation", "name{0}", "GO.dat"};
    return kind;
}

std::string gatherNameList(RecordDataset& dataset, const NameListKind& kind, Progress& progress,
                           const NameListSteps& steps) {
    if (steps.setStatus) steps.setStatus(kNameListGathering);
    // The set is moved to its last record so that "index" is read from there, before the walk
    // rewinds to the first record.
    dataset.last();
    // The last record's "index" says how many rows to expect; it only has to read as a number.
    const std::int32_t expected = integerFromText(dataset.text("index"));

    std::vector<std::pair<std::string, std::string>> rows;
    // The expected count only sizes the reservation, clamped to the record count. For example, an
    // index of 40000 over 1200 records reserves 1200, and a negative index reserves 0.
    rows.reserve(static_cast<std::size_t>(std::clamp(expected, 0, dataset.recordCount())));
    progress.setMaximum(kNameListProgressMaximum);
    {
        // The block ends right after the walk, so the controls stay frozen only while records are
        // read and not during status updates or saving.
        FrozenControls frozen(dataset);
        dataset.first();
        int k = 0;
        while (!dataset.eof()) {
            std::string id = dataset.text("id");
            std::string name = dataset.text(kind.nameField);
            rows.emplace_back(std::move(id), std::move(name));
            // The position is capped at the bar's maximum. Record 9000 reports 8500, so larger
            // sets hold the bar full.
            progress.setPosition(std::min(k, kNameListProgressMaximum));
            ++k;
            dataset.next();
        }
    }
    if (steps.setStatus) steps.setStatus(kNameListSaving);
    if (steps.pauseBeforeSave) steps.pauseBeforeSave();

    std::string bytes;
    for (const auto& [id, name] : rows) {
        bytes += toCommaText({id, name});
        bytes += "\r\n";
    }
    return bytes;
}

std::filesystem::path generateNameList(RecordDataset& dataset, const NameListKind& kind,
                                       const std::filesystem::path& folder, Progress& progress,
                                       const NameListSteps& steps) {
    const std::string bytes = gatherNameList(dataset, kind, progress, steps);
    const std::filesystem::path target = folder / std::string(kind.fileName);
    // Runs only after gathering returned, so a throw during the walk leaves any existing file
    // untouched.
    writeFileSafely(target, bytes);
    return target;
}

}  // namespace rokkel
