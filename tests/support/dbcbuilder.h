#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rokkel::test {

// Builds DBC file bytes for fixtures: fields, records of 32-bit values, a string block. Header values can
// be overridden to make damaged files.
class DbcBuilder {
public:
    explicit DbcBuilder(std::uint32_t fieldCount) : fieldCount_(fieldCount) {}

    // The offset of text in the string block, adding it on first use.
    std::uint32_t string(std::string_view text);
    DbcBuilder& record(std::vector<std::uint32_t> values);
    // A record given as raw bytes (for byte fields).
    DbcBuilder& rawRecord(std::string bytes);

    DbcBuilder& recordSize(std::uint32_t size) {
        recordSize_ = size;
        return *this;
    }
    DbcBuilder& recordCount(std::uint32_t count) {
        recordCount_ = count;
        return *this;
    }
    DbcBuilder& stringBlockSize(std::uint32_t size) {
        stringBlockSize_ = size;
        return *this;
    }
    DbcBuilder& stringBlock(std::string block) {
        strings_ = std::move(block);
        return *this;
    }
    DbcBuilder& magic(std::string_view magic) {
        magic_ = std::string(magic);
        return *this;
    }

    std::string bytes() const;

private:
    std::uint32_t fieldCount_;
    std::optional<std::uint32_t> recordSize_, recordCount_, stringBlockSize_;
    std::string magic_ = "WDBC";
    std::vector<std::string> records_;
    std::string strings_ = std::string(1, '\0');
    std::map<std::string, std::uint32_t, std::less<>> offsets_;
};

std::uint32_t bitsOf(float value);
void appendU32(std::string& out, std::uint32_t value);

}  // namespace rokkel::test
