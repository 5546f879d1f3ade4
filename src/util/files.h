#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokkel {

// The whole file as bytes; throws "Cannot open file ..." when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);
// The whole file, or nothing when it is missing or unreadable.
std::optional<std::string> tryReadFileBytes(const std::filesystem::path& path);

// Writes the bytes to a temporary file beside the target and then puts it in the target's place, so a
// failure part-way leaves the old file as it was. Throws "Cannot create file ...".
void writeFileSafely(const std::filesystem::path& path, std::string_view bytes);

// Lines of an 8-bit text; a line ends at CR LF, LF or CR. A final line end adds no empty line.
std::vector<std::string> splitLines(std::string_view text);
// Every line followed by CR LF.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// The operating system's text for the last failed call.
std::string lastSystemErrorText();

// Path as shown in messages.
std::string displayPath(const std::filesystem::path& path);

}  // namespace rokkel
