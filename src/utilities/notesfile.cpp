/*
 * Moves notes between text files and the notes box. The file side splits and joins through
 * files.h. The box side puts '\n' after every line and splits on '\n'.
 */
#include "utilities/notesfile.h"

#include "util/files.h"

namespace rokkel {

std::vector<std::string> loadNoteLines(const std::filesystem::path& file) {
    return splitLines(readFileBytes(file));
}

void saveNoteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    writeFileSafely(file, joinLinesCrLf(lines));
}

std::string noteBoxText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::vector<std::string> noteBoxLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Tracing "a\n\nb" gives "a", "", "b". Tracing "a\n" gives only "a", and "" gives no lines. So
    // noteBoxText({"a", ""}) = "a\n\n" comes back as the same two lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace rokkel
