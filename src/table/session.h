#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "table/fielddefinitions.h"
#include "table/tablegrid.h"

namespace rokkel {

// The one open table and the file state around it, owned by the main window and reached by every other
// window through it.
struct Session {
    FieldDefinitionTable definitions;
    std::string currentFilePath;
    std::string currentBaseName;
    std::string lastOpenedPath;
    int newTableNumber = 1;
    std::unique_ptr<TableGrid> grid;
    std::vector<std::string> selectedRows;
    bool pickMode = false;

    // The field count of the open table (its columns less the row numbers); 0 without a table.
    int fieldCount() const { return grid ? grid->columnCount() - 1 : 0; }
    std::filesystem::path definitionFile() const;
    // Sets the current file path and the base name taken from it.
    void setCurrentFile(const std::string& path);
};

}  // namespace rokkel
