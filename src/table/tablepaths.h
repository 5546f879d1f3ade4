#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rokkel {

// The file name (after the last "/", "\" or ":") up to its first ".": C:\dbc\Spell.dbc, Spell.old.dbc
// and Spell all give Spell.
std::string ExtractBaseName(std::string_view path);

// The folder of path, or an empty path when it names no folder (the current directory then).
std::filesystem::path folderOf(std::string_view path);

// The definition file of a table: its folder, the base name and ".ini". A table path without a folder
// puts it in the current directory.
std::filesystem::path definitionFilePath(std::string_view currentFilePath, std::string_view baseName);

}  // namespace rokkel
