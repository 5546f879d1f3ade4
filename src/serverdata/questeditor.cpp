/*
 * Turns the quest editor's form into field writes, applies them to the current record, and walks
 * the record set to fill the quest lists. applyQuest only writes what questWrites lists, so the
 * two quest IDs are skipped when they are empty.
 */
#include "serverdata/questeditor.h"

#include "platform/recorddataset.h"

namespace rokkel {

// The level goes through numberBoxText, so a text the integer rule rejects is written as "0". The
// two optional quest IDs leave their fields as they are when no quest is selected.
std::vector<FieldWrite> questWrites(const QuestForm& form) {
    return {
        {"name", form.name},
        {"objectives", form.objectives},
        {"details", form.details},
        {"incompletetext", form.incompleteText},
        {"completetext", form.completeText},
        {"endtext", form.endText},
        {"id", form.id},
        {"openedbyquest", form.openedById},
        {"nextstoryquest", form.nextId},
        {"requireslevel", numberBoxText(form.requiredLevel)},
    };
}

void applyQuest(RecordDataset& dataset, const QuestForm& form) {
    writeFields(dataset, questWrites(form));
}

void walkQuestList(RecordDataset& dataset,
                   const std::function<void(const std::string& id, const std::string& entry)>& add) {
    // The guard lives until the function leaves, whether the walk ends or a failure propagates out
    // of text(), add or next().
    FrozenControls frozen(dataset);
    dataset.first();
    while (!dataset.eof()) {
        const std::string id = dataset.text("id");
        const std::string name = dataset.text("name");
        add(id, id + " " + name);
        dataset.next();
    }
}

}  // namespace rokkel
