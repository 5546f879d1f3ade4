/*
 * Keeps the current file path and its base name in step, and derives the definition file from
 * both.
 */
#include "table/session.h"

#include "table/tablepaths.h"

namespace rokkel {

std::filesystem::path Session::definitionFile() const {
    return definitionFilePath(currentFilePath, currentBaseName);
}

void Session::setCurrentFile(const std::string& path) {
    currentFilePath = path;
    currentBaseName = ExtractBaseName(path);
}

}  // namespace rokkel
