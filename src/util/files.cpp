#include "util/files.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <random>
#include <system_error>
#include <thread>

#include "util/error.h"
#include "util/process.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__unix__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rokkel {

namespace fs = std::filesystem;

std::string lastSystemErrorText() {
    int code = errno;
    return code != 0 ? std::string(std::strerror(code)) : std::string("Unknown error");
}

std::string displayPath(const fs::path& path) {
    // The full path: a message about "Spell.dbc" alone does not say which folder was meant.
    if (path.empty()) return std::string();
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return ec ? path.string() : full.lexically_normal().string();
}

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

ByteBuffer::ByteBuffer(std::size_t size) : size_(size) {
    char* bytes = nullptr;
    if (size >= 2 * kLargePage) {
        const std::size_t rounded = (size + kLargePage - 1) / kLargePage * kLargePage;
        bytes = static_cast<char*>(std::aligned_alloc(kLargePage, rounded));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Only a hint: where the system has no large pages to give, the buffer is made of small ones.
        if (bytes) ::madvise(bytes, rounded, MADV_HUGEPAGE);
#endif
    } else {
        bytes = static_cast<char*>(std::malloc(size == 0 ? 1 : size));
    }
    if (!bytes) throw std::bad_alloc();
    data_.reset(bytes);
}

ByteBuffer& ByteBuffer::operator=(std::string_view bytes) {
    ByteBuffer copy(bytes.size());
    if (!bytes.empty()) std::memcpy(copy.data(), bytes.data(), bytes.size());
    return *this = std::move(copy);
}

void ByteBuffer::Release::operator()(char* bytes) const {
#if defined(__unix__)
    if (mapped != 0) {
        ::munmap(bytes, mapped);
        return;
    }
#endif
    std::free(bytes);
}

namespace {

// The size of an open file, and the file back at its start.
std::optional<std::size_t> sizeOf(std::ifstream& in) {
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0);
    return static_cast<std::size_t>(size);
}

// The rest of an open file.
std::optional<std::string> readAll(std::ifstream& in) {
    const auto size = sizeOf(in);
    if (!size) return std::nullopt;
    std::string bytes(*size, '\0');
    if (*size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(*size))) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> tryReadFileBytes(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return readAll(in);
}

// The file opened for reading; "Cannot open file" with the system's reason when it cannot be.
static std::ifstream openForReading(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw Error(cannotOpenFileMessage(displayPath(path), "Is a directory"));
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(cannotOpenFileMessage(displayPath(path), lastSystemErrorText()));
    errno = 0;
    return in;
}

std::string readFileBytes(const fs::path& path) {
    std::ifstream in = openForReading(path);
    auto bytes = readAll(in);
    if (!bytes) throw Error(cannotOpenFileMessage(displayPath(path), lastSystemErrorText()));
    return std::move(*bytes);
}

#if defined(__unix__)
namespace {

// Bytes from..to of an open file into the buffer at the same offsets. Returns 0, or the system's error
// code (EIO for a file that ended before `to`).
int readRange(int fd, char* buffer, std::size_t from, std::size_t to) {
    while (from < to) {
        const ssize_t n = ::pread(fd, buffer + from, to - from, static_cast<off_t>(from));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        from += static_cast<std::size_t>(n);
    }
    return 0;
}

// A big file read in two halves at once: most of reading it is the system filling fresh memory, which two
// processors do in about half the time. Nothing when the file is small or not a plain file.
std::optional<ByteBuffer> readInHalves(const fs::path& path) {
    constexpr std::size_t kWorthTwo = std::size_t{8} << 20;
    if (std::thread::hardware_concurrency() < 2) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closed {
        int fd;
        ~Closed() { ::close(fd); }
    } closed{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) < kWorthTwo)
        return std::nullopt;
    const auto size = static_cast<std::size_t>(status.st_size);
    ByteBuffer bytes(size);
    // The halves meet at a large page, so that each thread fills pages of its own.
    const std::size_t middle = size / 2 / kLargePage * kLargePage;
    int secondError = 0;
    std::thread second([&] { secondError = readRange(fd, bytes.data(), middle, size); });
    const int firstError = readRange(fd, bytes.data(), 0, middle);
    second.join();
    if (const int error = firstError ? firstError : secondError)
        throw Error(cannotOpenFileMessage(displayPath(path), std::strerror(error)));
    return bytes;
}

}  // namespace
#endif

ByteBuffer readFileBuffer(const fs::path& path) {
#if defined(__unix__)
    if (auto bytes = readInHalves(path)) return std::move(*bytes);
#endif
    std::ifstream in = openForReading(path);
    const auto size = sizeOf(in);
    if (!size) throw Error(cannotOpenFileMessage(displayPath(path), lastSystemErrorText()));
    ByteBuffer bytes(*size);
    if (*size > 0 && !in.read(bytes.data(), static_cast<std::streamsize>(*size)))
        throw Error(cannotOpenFileMessage(displayPath(path), lastSystemErrorText()));
    return bytes;
}

ByteBuffer mapFileBuffer(const fs::path& path) {
#if defined(__unix__)
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw Error(cannotOpenFileMessage(displayPath(path), "Is a directory"));
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Error(cannotOpenFileMessage(displayPath(path), lastSystemErrorText()));
    struct stat status {};
    void* mapping = MAP_FAILED;
    std::size_t size = 0;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        size = static_cast<std::size_t>(status.st_size);
        int flags = MAP_PRIVATE;
#if defined(MAP_POPULATE)
        flags |= MAP_POPULATE;  // all pages at once, instead of a fault for each
#endif
        // Mapped for reading, so that filling it in shares the cached pages instead of copying each one;
        // writing is allowed afterwards and copies only the pages written to.
        mapping = ::mmap(nullptr, size, PROT_READ, flags, fd, 0);
        if (mapping != MAP_FAILED && ::mprotect(mapping, size, PROT_READ | PROT_WRITE) != 0) {
            ::munmap(mapping, size);
            mapping = MAP_FAILED;
        }
    }
    ::close(fd);
    // Empty files, pipes and whatever cannot be mapped are read.
    if (mapping == MAP_FAILED) return readFileBuffer(path);
    ByteBuffer bytes;
    bytes.data_ =
        std::unique_ptr<char, ByteBuffer::Release>(static_cast<char*>(mapping), ByteBuffer::Release{size});
    bytes.size_ = size;
    return bytes;
#else
    return readFileBuffer(path);
#endif
}

namespace {

// A temporary of a save is named ".<target's file name>.rokkel-<process id>-<random number>.tmp", so that
// a later save of the same target can tell whose it is.
constexpr std::string_view kTemporaryInfix = ".rokkel-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr int kMaxLinkHops = 40;

std::string temporaryPrefix(const fs::path& target) {
    std::string prefix = ".";
    prefix.append(target.filename().string()).append(kTemporaryInfix);
    return prefix;
}

// The process that made a temporary of the target whose names start with prefix, if name is one.
std::optional<std::uint64_t> ownerOfTemporary(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return std::nullopt;
    auto digitsOnly = [](std::string_view text) {
        return text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digitsOnly(name.substr(0, dash)) || !digitsOnly(name.substr(dash + 1))) return std::nullopt;
    std::uint64_t owner = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + dash, owner);
    if (error != std::errc()) return std::nullopt;
    return owner;
}

// Removes the temporaries of target that saves left behind when their process was killed or the machine
// went down; temporaries of processes that still run are theirs. Nothing here may stop the save.
void removeStaleTemporaries(const fs::path& target) {
    try {
        const std::string prefix = temporaryPrefix(target);
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        const std::uint64_t self = currentProcessId();
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const auto owner = ownerOfTemporary(it->path().filename().string(), prefix);
            if (!owner || *owner == self || processIsRunning(*owner)) continue;
            std::error_code ignored;
            if (fs::is_regular_file(it->symlink_status(ignored))) fs::remove(it->path(), ignored);
        }
    } catch (const std::exception&) {
        // A name the system cannot spell, an allocation: the stale files stay for another time.
    }
}

}  // namespace

SafeFile::SafeFile(fs::path target) : shown_(target), target_(std::move(target)) {
    std::error_code ec;
    // A table reached through a symbolic link is written beside the file the link points to and replaces
    // that file; the link stays as it is.
    for (int hops = 0; fs::is_symlink(target_, ec); ++hops) {
        if (hops == kMaxLinkHops)
            fail(std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
        const fs::path next = fs::read_symlink(target_, ec);
        if (ec) fail(ec.message());
        target_ = next.is_absolute() ? next : target_.parent_path() / next;
    }
    existed_ = fs::exists(target_, ec);
    if (existed_) {
        if (fs::is_directory(target_, ec)) fail("Is a directory");
        // A target we could not write in place (read-only, locked) is refused, as a plain rewrite would be.
        errno = 0;
        std::ofstream probe(target_, std::ios::binary | std::ios::app);
        if (!probe) fail(lastSystemErrorText());
    }
    removeStaleTemporaries(target_);
    std::random_device entropy;
    std::string tempName = temporaryPrefix(target_);
    tempName.append(std::to_string(currentProcessId()))
        .append("-")
        .append(std::to_string(entropy()))
        .append(kTemporarySuffix);
    temp_ = target_.parent_path() / tempName;
    errno = 0;
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        temp_.clear();
        fail(lastSystemErrorText());
    }
}

SafeFile::~SafeFile() {
#if defined(__unix__)
    if (writebackHandle_ >= 0) ::close(writebackHandle_);
#endif
    if (out_.is_open()) out_.close();
    std::error_code ec;
    if (!committed_ && !temp_.empty()) fs::remove(temp_, ec);
}

void SafeFile::fail(const std::string& reason) {
    throw Error(cannotCreateFileMessage(displayPath(shown_), reason));
}

void SafeFile::append(std::string_view bytes) {
    errno = 0;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) fail(lastSystemErrorText());
    appended_ += bytes.size();
    startWriteback();
}

// A big file is sent on its way to the disk while it is still being written, some megabytes at a time.
// The system would otherwise start all of it when the file replaces the old one (ext4 does that in the
// rename, so that a crash soon after finds the new content), which holds up the end of a save. Only a
// hint: it changes nothing of what is written, and any failure is left to the writes themselves.
void SafeFile::startWriteback() {
#if defined(__linux__) && defined(SYNC_FILE_RANGE_WRITE)
    constexpr std::uint64_t kStep = std::uint64_t{4} << 20;
    if (appended_ - sentToDisk_ < 2 * kStep) return;
    if (writebackHandle_ < 0) writebackHandle_ = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (writebackHandle_ < 0) return;
    // What the stream still holds is left for the next time.
    const std::uint64_t upTo = appended_ - kStep;
    ::sync_file_range(writebackHandle_, static_cast<off_t>(sentToDisk_), static_cast<off_t>(upTo - sentToDisk_),
                      SYNC_FILE_RANGE_WRITE);
    sentToDisk_ = upTo;
#endif
}

void SafeFile::overwrite(std::uint64_t offset, std::string_view bytes) {
    errno = 0;
    const auto end = out_.tellp();
    out_.seekp(static_cast<std::streamoff>(offset));
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out_.seekp(end);
    if (!out_) fail(lastSystemErrorText());
}

void SafeFile::commit(std::string_view bytes) {
    append(bytes);
    commit();
}

void SafeFile::commit() {
    errno = 0;
    out_.close();
    if (!out_) fail(lastSystemErrorText());
    std::error_code ec;
    if (existed_) fs::permissions(temp_, fs::status(target_, ec).permissions(), ec);
    fs::rename(temp_, target_, ec);
    if (ec) fail(ec.message());
    committed_ = true;
}

void writeFileSafely(const fs::path& path, std::string_view bytes) {
    SafeFile(path).commit(bytes);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace rokkel
