#pragma once

#include <functional>
#include <optional>
#include <string>

#include "serverdata/recordwrites.h"

namespace rokkel {

class RecordDataset;

// What the quest editor's controls hold when "Apply" is pressed. The texts are whole texts, lines
// separated by CR LF; a quest list is the ID list's entry at the selected quest, or nothing.
struct QuestForm {
    std::string id;
    std::string name;
    std::optional<std::string> openedById;
    std::optional<std::string> nextId;
    std::string requiredLevel;  // the number box's text
    std::string objectives;
    std::string details;
    std::string incompleteText;
    std::string endText;
    std::string completeText;
};

// The fields Apply writes, in order, with their values.
std::vector<FieldWrite> questWrites(const QuestForm& form);
void applyQuest(RecordDataset& dataset, const QuestForm& form);

// "LoadData": walks every record from the first with the controls frozen and hands each one's "id" and
// its list entry (the ID, a blank, the "name") to add. A failure stops the walk; what was added stays.
void walkQuestList(RecordDataset& dataset,
                   const std::function<void(const std::string& id, const std::string& entry)>& add);

}  // namespace rokkel
