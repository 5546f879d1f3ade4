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

std::string displayPath(const fs::path& path) { return path.string(); }

std::optional<std::string> tryReadFileBytes(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

std::string readFileBytes(const fs::path& path) {
    errno = 0;
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw Error(cannotOpenFileMessage(displayPath(path), "Is a directory"));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(cannotOpenFileMessage(displayPath(path), lastSystemErrorText()));
    errno = 0;
    auto bytes = tryReadFileBytes(path);
    if (!bytes) throw Error(cannotOpenFileMessage(displayPath(path), lastSystemErrorText()));
    return std::move(*bytes);
}

void writeFileSafely(const fs::path& path, std::string_view bytes) {
    auto fail = [&](const std::string& reason) { throw Error(cannotCreateFileMessage(displayPath(path), reason)); };
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (existed) {
        if (fs::is_directory(path, ec)) fail("Is a directory");
        // A target we could not write in place (read-only, locked) is refused, as a plain rewrite would be.
        errno = 0;
        std::ofstream probe(path, std::ios::binary | std::ios::app);
        if (!probe) fail(lastSystemErrorText());
    }

    fs::path folder = path.parent_path();
    std::random_device entropy;
    std::string tempName = ".";
    tempName.append(path.filename().string()).append(".rokkel-").append(std::to_string(entropy())).append(".tmp");
    fs::path temp = folder / tempName;
    errno = 0;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) fail(lastSystemErrorText());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::string reason = lastSystemErrorText();
            out.close();
            fs::remove(temp, ec);
            fail(reason);
        }
    }
    if (existed) fs::permissions(temp, fs::status(path, ec).permissions(), ec);
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        fail(ec.message());
    }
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
