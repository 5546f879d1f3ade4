/*
 * Splits a table path into its folder and its base name, and joins them into the table's
 * definition-file path. The base name is cut after a slash, backslash or colon.
 */
#include "table/tablepaths.h"

namespace rokkel {

namespace {
std::size_t fileNameStart(std::string_view path) {
    std::size_t cut = path.find_last_of("/\\:");
    // With no separator, the name starts at 0; otherwise it starts just past the separator, e.g. 2
    // for "a/b.dbc".
    return cut == std::string_view::npos ? 0 : cut + 1;
}
}  // namespace

std::string ExtractBaseName(std::string_view path) {
    std::string_view name = path.substr(fileNameStart(path));
    return std::string(name.substr(0, name.find('.')));
}

std::filesystem::path folderOf(std::string_view path) {
    return std::filesystem::path(std::string(path)).parent_path();
}

std::filesystem::path definitionFilePath(std::string_view currentFilePath, std::string_view baseName) {
    return folderOf(currentFilePath) / (std::string(baseName) + ".ini");
}

}  // namespace rokkel
