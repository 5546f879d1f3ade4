#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rokkel {

// Notes are 8-bit text held as lines. Files are read whole (a line ends at CR LF, CR or LF) and written
// with every line followed by CR LF.
std::vector<std::string> loadNoteLines(const std::filesystem::path& file);
void saveNoteLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// The notes box shows every line followed by a line break, so an empty last line shows and survives the
// way back; a final piece after the last break is a line only when it is not empty.
std::string noteBoxText(const std::vector<std::string>& lines);
std::vector<std::string> noteBoxLines(std::string_view text);

}  // namespace rokkel
