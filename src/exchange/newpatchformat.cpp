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

std::string sectionName(const TableGrid& grid, int row) {
    std::string name = "row ";
    grid.appendText(name, kKeyColumn, row);
    return name;
}

// The field that the key "k" in decimal names, if it is one of 1..count; 0 otherwise.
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
    // Sections are found by the key in field 0; a table without fields has none.
    if (grid.columnCount() <= kKeyColumn) return 0;
    const IniFile ini = IniFile::parse(text);
    progress.setMaximum(grid.rowCount() - 1);
    int rowsWithSection = 0;
    const auto lastField = static_cast<std::size_t>(grid.columnCount() - 2);
    // The row each field was last set for: the first line for a field wins, as INI files are read.
    std::vector<int> setForRow(lastField + 1, 0);
    for (int r = 1; r <= grid.dataRowCount(); ++r) {
        progress.setPosition(r);
        const IniFile::Section* section = ini.findSection(sectionName(grid, r));
        if (!section) continue;
        ++rowsWithSection;
        // Exactly the fields the section lists; every other cell of the row stays as it is.
        for (const auto& entry : section->entries) {
            if (!entry.hasValue) continue;
            const std::size_t field = entryNumber(entry.key, lastField);
            if (!field || setForRow[field] == r) continue;
            setForRow[field] = r;
            grid.setText(static_cast<int>(field) + 1, r, entry.value);
        }
    }
    return rowsWithSection;
}

}  // namespace rokkel
