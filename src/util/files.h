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

// A file being replaced: the new content goes to a temporary file beside the target, which takes the
// target's place only on commit(). Until then, and after any failure, the old file stays as it was and the
// temporary is removed. A target that is a symbolic link is followed: the file it points to is replaced,
// the link stays. Temporaries of the same target left by processes that no longer run are removed.
// Every failure throws "Cannot create file ..." naming the target as given, in full.
class SafeFile {
public:
    // Fails at once when the target cannot be written (a read-only file, a missing folder).
    explicit SafeFile(std::filesystem::path target);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    void commit(std::string_view bytes);

private:
    [[noreturn]] void fail(const std::string& reason);
    std::filesystem::path shown_;   // the target as named, for messages
    std::filesystem::path target_;  // the file that is replaced
    std::filesystem::path temp_;
    bool existed_ = false;
    bool committed_ = false;
};

// The whole file written through a SafeFile.
void writeFileSafely(const std::filesystem::path& path, std::string_view bytes);

// Lines of an 8-bit text; a line ends at CR LF, LF or CR. A final line end adds no empty line.
std::vector<std::string> splitLines(std::string_view text);
// Every line followed by CR LF.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// The operating system's text for the last failed call.
std::string lastSystemErrorText();

// Path as shown in messages: in full, made absolute against the current folder.
std::string displayPath(const std::filesystem::path& path);

}  // namespace rokkel
