/*
 * Builds DBC file bytes in memory for tests. The bytes are a magic, four header words, the records
 * as little-endian 32-bit words and then a string block. string() adds each distinct text to the
 * block once and returns its offset for use in records. Each header word defaults to what was
 * actually added unless it has been set.
 */
#include "support/dbcbuilder.h"

#include <bit>

namespace rokkel::test {

void appendU32(std::string& out, std::uint32_t value) {
    // Writes the lowest byte first, which is little-endian order.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

std::uint32_t DbcBuilder::string(std::string_view text) {
    // An empty text is never stored and is always given the offset 0.
    if (text.empty()) return 0;
    // A text that was added before gets its first offset back, so the same text is stored only
    // once.
    if (auto it = offsets_.find(text); it != offsets_.end()) return it->second;
    // The new text starts where the block currently ends, and its zero terminator follows it.
    auto offset = static_cast<std::uint32_t>(strings_.size());
    strings_ += text;
    strings_ += '\0';
    offsets_.emplace(std::string(text), offset);
    return offset;
}

DbcBuilder& DbcBuilder::record(std::vector<std::uint32_t> values) {
    std::string bytes;
    for (auto v : values) appendU32(bytes, v);
    records_.push_back(std::move(bytes));
    return *this;
}

// Adds the bytes as they are, so the record can have a length different from 4 × the field count.
DbcBuilder& DbcBuilder::rawRecord(std::string bytes) {
    records_.push_back(std::move(bytes));
    return *this;
}

std::string DbcBuilder::bytes() const {
    std::string out = magic_;
    // The header words are, in order, the record count, the field count, the record size and the
    // string block size.
    appendU32(out, recordCount_.value_or(static_cast<std::uint32_t>(records_.size())));
    appendU32(out, fieldCount_);
    appendU32(out, recordSize_.value_or(4 * fieldCount_));
    appendU32(out, stringBlockSize_.value_or(static_cast<std::uint32_t>(strings_.size())));
    for (const auto& r : records_) out += r;
    out += strings_;
    return out;
}

}  // namespace rokkel::test
