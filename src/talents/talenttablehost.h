#pragma once

#include <functional>
#include <string>

#include "table/fielddefinitions.h"
#include "table/tablegrid.h"

namespace rokkel {

// What the talent editor needs of the main window: it reads and writes its two tables there, as the
// user's own open table.
class TalentTableHost {
public:
    virtual ~TalentTableHost() = default;

    // Makes path the open table, read with its definition file as Open reads it, without a dialog: the
    // table commands enabled, path the current and last opened file, the title naming it.
    virtual void openTable(const std::string& path) = 0;
    // Whether the last openTable read the file whole, as a DBC table.
    virtual bool tableReadWhole() const = 0;
    // The open table; valid after openTable.
    virtual const TableGrid& table() = 0;
    virtual const FieldDefinitionTable& definitions() = 0;
    // Changes the open table and lets its view know.
    virtual void changeTable(const std::function<void(TableGrid&)>& change) = 0;
    // The main window's Save.
    virtual void saveTable() = 0;
    virtual char decimalSeparator() const = 0;
};

}  // namespace rokkel
