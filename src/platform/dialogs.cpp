#include "platform/dialogs.h"

#include <filesystem>

namespace rokkel {

std::string withDefaultExtension(const std::string& path, const std::string& defaultExtension) {
    std::string extension = defaultExtension;
    // Some dialogs give the extension as "*.csv"; only the part after the last "." counts.
    if (auto dot = extension.rfind('.'); dot != std::string::npos) extension = extension.substr(dot + 1);
    if (extension.empty() || extension == "*") return path;
    if (std::filesystem::path(path).has_extension()) return path;
    return path + "." + extension;
}

}  // namespace rokkel
