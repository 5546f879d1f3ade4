#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokkel {

// Bytes held in memory of their own. Made with a size, they are not set to anything: the memory is
// written only once, by whatever fills it (reading a big file, zeroing it first would touch it twice).
// Big buffers ask the system for large pages, so that filling them takes few page faults.
class ByteBuffer {
public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::size_t size);
    ByteBuffer(std::string_view bytes) { *this = bytes; }
    ByteBuffer& operator=(std::string_view bytes);

    char* data() { return data_.get(); }
    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    operator std::string_view() const { return {data_.get(), size_}; }
    std::string_view view() const { return *this; }

private:
    friend ByteBuffer mapFileBuffer(const std::filesystem::path& path);
    struct Release {
        std::size_t mapped;  // the length of a file mapping; 0 (as value-initialised) for the heap
        void operator()(char* bytes) const;
    };
    std::unique_ptr<char, Release> data_;
    std::size_t size_ = 0;
};

// The whole file as bytes; throws "Cannot open file ..." when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);
// The same, into a buffer that is not zeroed first: for big files kept whole.
ByteBuffer readFileBuffer(const std::filesystem::path& path);
// The same for a command that ends within moments: where the system can, the file is mapped into memory
// (its pages are those of the system's file cache: nothing is copied or zeroed), elsewhere read. Changes
// stay private to the buffer. A file that another program cuts short while it is mapped can end the
// process, so a table kept open in a window is never read this way.
ByteBuffer mapFileBuffer(const std::filesystem::path& path);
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

    // The new content in pieces: append adds to the end, overwrite replaces bytes already written
    // (a header whose sizes are known only at the end). commit() then puts the file in place.
    void append(std::string_view bytes);
    void overwrite(std::uint64_t offset, std::string_view bytes);
    void commit();
    void commit(std::string_view bytes);

private:
    [[noreturn]] void fail(const std::string& reason);
    void startWriteback();
    std::filesystem::path shown_;   // the target as named, for messages
    std::filesystem::path target_;  // the file that is replaced
    std::filesystem::path temp_;
    std::ofstream out_;
    bool existed_ = false;
    bool committed_ = false;
    std::uint64_t appended_ = 0;     // bytes appended so far
    std::uint64_t sentToDisk_ = 0;   // the first of them whose way to the disk has not been started
    int writebackHandle_ = -1;       // the temporary, opened again to start its writing back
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
