#pragma once

#include <string>
#include <vector>

#include "platform/recorddataset.h"

namespace rokkel::test {

// Field lists written as "name" for a text field and "#name" for an integer field.
inline std::vector<RecordDataset::FieldSpec> recordFields(const std::vector<std::string>& names) {
    std::vector<RecordDataset::FieldSpec> fields;
    for (const std::string& name : names) {
        if (!name.empty() && name[0] == '#')
            fields.push_back({name.substr(1), RecordDataset::FieldKind::Integer});
        else
            fields.push_back({name, RecordDataset::FieldKind::Text});
    }
    return fields;
}

// Opens the set with these fields and records, the cursor on the first record.
inline void fillRecords(RecordDataset& dataset, const std::vector<std::string>& fields,
                        const std::vector<std::vector<std::string>>& records) {
    dataset.close();
    dataset.setFields(recordFields(fields));
    dataset.open();
    for (const auto& record : records) dataset.appendRecord(record);
    dataset.first();
}

}  // namespace rokkel::test
