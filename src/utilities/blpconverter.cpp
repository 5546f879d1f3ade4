#include "utilities/blpconverter.h"

#include "util/files.h"

namespace rokkel {

std::string converterBatchText(std::string_view source, std::string_view destination) {
    std::string text = "blpconverter ";
    text.append(source).append(" ").append(destination);
#ifdef _WIN32
    text += "\r\n";
#else
    // The file runs through sh here, which would take a CR as part of the last argument.
    text += "\n";
#endif
    return text;
}

std::filesystem::path writeConverterBatch(const std::filesystem::path& programFolder, std::string_view source,
                                          std::string_view destination) {
    const std::filesystem::path batch = programFolder / "extra" / "convert.bat";
    writeFileSafely(batch, converterBatchText(source, destination));
    return batch;
}

std::string converterMissingMessage(const std::filesystem::path& programFolder) {
    return "BlPConverter is missing from " + displayPath(programFolder / "Extra") + "... insert it there";
}

}  // namespace rokkel
