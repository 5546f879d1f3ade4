/*
 * Builds DBC Patcher lines from the current record of a record set. Once a record is found
 * readable, each line starts with the key from record field 1 and a colon, then carries items
 * written by one helper that quotes any value holding a comma.
 */
#include "exchange/queuelines.h"

#include "platform/recorddataset.h"

namespace rokkel {

namespace {

bool hasRecordToRead(const RecordDataset& dataset) {
    return dataset.active() && dataset.currentIndex() >= 0 && dataset.fieldCount() >= 2;
}

void appendItem(std::string& line, int tableField, const std::string& value) {
    line += std::to_string(tableField);
    line += '=';
    if (value.find(',') != std::string::npos) {
        line += '"';
        line += value;
        line += '"';
    } else {
        line += value;
    }
}

}  // namespace

std::optional<std::string> queueRowLine(const RecordDataset& dataset) {
    if (!hasRecordToRead(dataset)) return std::nullopt;
    std::string line = dataset.textAt(1) + ":";
    // Items start at record field 2, which is table field 1: four record fields with texts n, k,
    // a, b give the line k:1=a,2=b.
    for (int i = 2; i < dataset.fieldCount(); ++i) {
        if (i > 2) line += ',';
        appendItem(line, i - 1, dataset.textAt(i));
    }
    return line;
}

// Record field 1, the key itself, is accepted and gives item 0, so the line reads k:0=k.
std::optional<std::string> queueCellLine(const RecordDataset& dataset, int recordField) {
    if (!hasRecordToRead(dataset) || recordField < 1 || recordField >= dataset.fieldCount())
        return std::nullopt;
    std::string line = dataset.textAt(1) + ":";
    appendItem(line, recordField - 1, dataset.textAt(recordField));
    return line;
}

}  // namespace rokkel
