#include "exchange/newpatchformat.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/inifile.h"
#include "util/text.h"

namespace rokkel {

namespace {

constexpr int kKeyColumn = 1;
constexpr const char* kMissingValue = "KOV";

std::string sectionName(const TableGrid& grid, int row) {
    std::string name = "row ";
    grid.appendText(name, kKeyColumn, row);
    return name;
}

// The number k that the key "k" in decimal names, if it is one of 1..count.
std::size_t entryNumber(std::string_view key, std::size_t count) {
    if (key.empty() || key.size() > 9 || key.front() == '0') return 0;
    std::size_t k = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return 0;
        k = k * 10 + static_cast<std::size_t>(c - '0');
    }
    return k <= count ? k : 0;
}

}  // namespace

std::string exportNewPatch(TableGrid& grid, Progress& progress) {
    // The sections in the order their keys first come, each with its rows. Names match as INI names do,
    // without regard to case, and a shared section keeps the name its first row gave it.
    struct Section {
        std::string name;
        std::vector<int> rows;
    };
    std::vector<Section> sections;
    std::unordered_map<std::string, std::size_t> byName;
    progress.setMaximum(grid.rowCount());
    for (int r = 1; r <= grid.dataRowCount(); ++r) {
        progress.setPosition(r);
        bool marked = false;
        for (int c = 2; c < grid.columnCount() && !marked; ++c) marked = grid.isMarked(c, r);
        if (!marked) continue;
        std::string name = sectionName(grid, r);
        auto [at, added] = byName.try_emplace(upperCase(name), sections.size());
        if (added) sections.push_back(Section{std::move(name), {}});
        sections[at->second].rows.push_back(r);
    }

    // Written as an INI file is: "[name]", "key=value" lines, an empty line; CR LF throughout. A section
    // of one row goes straight out; rows sharing one merge first, a later value replacing an earlier one
    // of the same field in its place and new fields coming after.
    std::string out;
    std::vector<std::pair<int, std::string>> merged;
    std::vector<int> placeOfField(static_cast<std::size_t>(grid.columnCount()), -1);
    for (const Section& section : sections) {
        out += '[';
        out += section.name;
        out += "]\r\n";
        if (section.rows.size() == 1) {
            const int r = section.rows.front();
            for (int c = 2; c < grid.columnCount(); ++c) {
                if (!grid.isMarked(c, r)) continue;
                out += std::to_string(c - 1);
                out += '=';
                grid.appendText(out, c, r);
                out += "\r\n";
                grid.setMarked(c, r, false);
            }
        } else {
            merged.clear();
            for (int r : section.rows) {
                for (int c = 2; c < grid.columnCount(); ++c) {
                    if (!grid.isMarked(c, r)) continue;
                    int& place = placeOfField[static_cast<std::size_t>(c)];
                    if (place < 0) {
                        place = static_cast<int>(merged.size());
                        merged.emplace_back(c - 1, std::string());
                    }
                    merged[static_cast<std::size_t>(place)].second = grid.text(c, r);
                    grid.setMarked(c, r, false);
                }
            }
            for (const auto& [field, value] : merged) {
                out += std::to_string(field);
                out += '=';
                out += value;
                out += "\r\n";
                placeOfField[static_cast<std::size_t>(field + 1)] = -1;
            }
        }
        out += "\r\n";
    }
    return out;
}

int importNewPatch(TableGrid& grid, std::string_view text, Progress& progress) {
    const IniFile ini = IniFile::parse(text);
    progress.setMaximum(grid.rowCount() - 1);
    int rowsWithSection = 0;
    std::vector<const std::string*> values;
    for (int r = 1; r <= grid.dataRowCount(); ++r) {
        progress.setPosition(r);
        const IniFile::Section* section = ini.findSection(sectionName(grid, r));
        if (!section) continue;
        ++rowsWithSection;
        // Entries are read by number, 1 to the count of entry lines, not by the keys the section lists.
        const std::size_t count = section->entries.size();
        values.assign(count + 1, nullptr);
        for (const auto& entry : section->entries) {
            if (!entry.hasValue) continue;
            const std::size_t k = entryNumber(entry.key, count);
            if (k && !values[k]) values[k] = &entry.value;  // the first line for a key wins
        }
        const std::size_t lastField = static_cast<std::size_t>(std::max(grid.columnCount() - 2, 0));
        for (std::size_t k = 1; k <= std::min(count, lastField); ++k)
            grid.setText(static_cast<int>(k) + 1, r, values[k] ? *values[k] : std::string(kMissingValue));
    }
    return rowsWithSection;
}

}  // namespace rokkel
