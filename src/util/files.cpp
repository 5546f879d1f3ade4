#include "util/files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "util/error.h"

namespace rokkel {

namespace fs = std::filesystem;

std::string lastSystemErrorText() {
    int code = errno;
    return code != 0 ? std::string(std::strerror(code)) : std::string("Unknown error");
}

std::string displayPath(const fs::path& path) {
    return path.string();
}

namespace {

// The rest of an open file.
std::optional<std::string> readAll(std::ifstream& in) {
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(bytes.data(), size)) return std::nullopt;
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

std::string readFileBytes(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw Error(cannotOpenFileMessage(displayPath(path), "Is a directory"));
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(cannotOpenFileMessage(displayPath(path), lastSystemErrorText()));
    errno = 0;
    auto bytes = readAll(in);
    if (!bytes) throw Error(cannotOpenFileMessage(displayPath(path), lastSystemErrorText()));
    return std::move(*bytes);
}

SafeFile::SafeFile(fs::path target) : target_(std::move(target)) {
    std::error_code ec;
    existed_ = fs::exists(target_, ec);
    if (existed_) {
        if (fs::is_directory(target_, ec)) fail("Is a directory");
        // A target we could not write in place (read-only, locked) is refused, as a plain rewrite would be.
        errno = 0;
        std::ofstream probe(target_, std::ios::binary | std::ios::app);
        if (!probe) fail(lastSystemErrorText());
    }
    std::random_device entropy;
    std::string tempName = ".";
    tempName.append(target_.filename().string())
        .append(".rokkel-")
        .append(std::to_string(entropy()))
        .append(".tmp");
    temp_ = target_.parent_path() / tempName;
    errno = 0;
    std::ofstream create(temp_, std::ios::binary | std::ios::trunc);
    if (!create) {
        temp_.clear();
        fail(lastSystemErrorText());
    }
}

SafeFile::~SafeFile() {
    std::error_code ec;
    if (!committed_ && !temp_.empty()) fs::remove(temp_, ec);
}

void SafeFile::fail(const std::string& reason) {
    throw Error(cannotCreateFileMessage(displayPath(target_), reason));
}

void SafeFile::commit(std::string_view bytes) {
    errno = 0;
    {
        std::ofstream out(temp_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) fail(lastSystemErrorText());
    }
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
