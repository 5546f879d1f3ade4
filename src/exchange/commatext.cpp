#include "exchange/commatext.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "table/tablegrid.h"

namespace rokkel {

namespace {

// Characters with codes 1 to 32: the space and the control characters. Text is 8-bit, so bytes from 128
// up are letters, not blanks.
bool isBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// Whether a word of eight characters may hold one that makes an item quoted: a byte below 33 (the blanks,
// the control characters and 0), a double quote or a comma. Words of texts are mostly letters: they are
// let through eight characters at a time, and the rare ones that may not are looked at one by one.
bool mayNeedQuotes(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x01010101'01010101ull;
    constexpr std::uint64_t kHighs = 0x80808080'80808080ull;
    // A byte b gives its high bit in (b - k) & ~b when it is below k (and below 128); bytes from 128 up are
    // letters of a code page. A byte that gives one may set others above it: those count only as "may".
    auto below = [](std::uint64_t w, std::uint64_t k) { return (w - k * kOnes) & ~w & kHighs; };
    return (below(word, 33) | below(word ^ ('"' * kOnes), 1) | below(word ^ (',' * kOnes), 1)) != 0;
}

}  // namespace

bool commaItemNeedsQuotes(std::string_view item) {
    std::size_t i = 0;
    for (; i + 8 <= item.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, item.data() + i, 8);
        if (mayNeedQuotes(word)) break;
    }
    return std::any_of(item.begin() + static_cast<std::ptrdiff_t>(i), item.end(),
                       [](char c) { return isBlank(c) || c == '"' || c == ','; });
}

void quoteCommaItemFrom(std::string& out, std::size_t start) {
    if (!commaItemNeedsQuotes(std::string_view(out).substr(start))) return;
    const std::string item = out.substr(start);
    out.resize(start);
    out += '"';
    for (char c : item) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendCommaItem(std::string& out, std::string_view item) {
    const std::size_t start = out.size();
    out += item;
    quoteCommaItemFrom(out, start);
}

std::string toCommaText(const std::vector<std::string>& items) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) line += ',';
        appendCommaItem(line, items[i]);
    }
    return line;
}

std::vector<std::string> fromCommaText(std::string_view line) {
    std::vector<std::string> items;
    const std::size_t end = line.size();
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < end && isBlank(line[i])) ++i;
    };

    skipBlanks();
    while (i < end) {
        std::string item;
        if (line[i] == '"') {
            // A quoted item ends at the first quote that is not doubled, or with the line.
            ++i;
            while (i < end) {
                if (line[i] == '"') {
                    if (i + 1 < end && line[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += line[i++];
            }
        } else {
            const std::size_t start = i;
            while (i < end && !isBlank(line[i]) && line[i] != ',') ++i;
            item.assign(line.substr(start, i - start));
        }
        items.push_back(std::move(item));

        skipBlanks();
        if (i < end && line[i] == ',') {
            // Nothing follows a final comma, so the empty item after it is taken here.
            if (i + 1 == end) items.emplace_back();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

void putCommaTextIntoRow(TableGrid& grid, int row, std::string_view line) {
    grid.clearRow(row);
    std::vector<std::string> items = fromCommaText(line);
    const int count = std::min(static_cast<int>(items.size()), grid.columnCount());
    for (int c = 0; c < count; ++c) {
        // An emptied cell already shows nothing; an empty item need not be stored.
        if (!items[static_cast<std::size_t>(c)].empty())
            grid.setText(c, row, std::move(items[static_cast<std::size_t>(c)]));
    }
}

}  // namespace rokkel
