#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rokkel {

// The batch file that runs the outside texture converter: one line, "blpconverter", the source and the
// destination exactly as typed (a path with blanks becomes several arguments), and a line end.
std::string converterBatchText(std::string_view source, std::string_view destination);

// Writes the batch file as "extra/convert.bat" in programFolder, replacing an earlier one, and returns its
// path. Fails with "Cannot create file ..." when the "extra" folder is missing.
std::filesystem::path writeConverterBatch(const std::filesystem::path& programFolder, std::string_view source,
                                          std::string_view destination);

// The message when the batch file would not start.
std::string converterMissingMessage(const std::filesystem::path& programFolder);

}  // namespace rokkel
