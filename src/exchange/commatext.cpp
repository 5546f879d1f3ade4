#include "exchange/commatext.h"

#include <algorithm>

#include "table/tablegrid.h"

namespace rokkel {

namespace {

// Characters with codes 1 to 32: the space and the control characters. Text is 8-bit, so bytes from 128
// up are letters, not blanks.
bool isBlank(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

bool needsQuotes(std::string_view item) {
    return std::any_of(item.begin(), item.end(), [](char c) { return isBlank(c) || c == '"' || c == ','; });
}

}  // namespace

void quoteCommaItemFrom(std::string& out, std::size_t start) {
    if (!needsQuotes(std::string_view(out).substr(start))) return;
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
