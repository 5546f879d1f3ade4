#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rokkel {

// An INI text held in memory. Section and key names match without regard to case; the first line for a
// key wins. Comment lines (";"), empty lines and lines before the first section are dropped on reading;
// lines come back trimmed, with the blanks around their first "=" removed.
class IniFile {
public:
    struct Entry {
        std::string key;    // the text before the first "=", or the whole line when it has none
        std::string value;  // the text after the first "="
        bool hasValue = false;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        // Upper-cased key to the first line for it: sections of thousands of keys find them at once.
        std::unordered_map<std::string, std::size_t> keyIndex;
    };

    static IniFile parse(std::string_view text);

    // The value of the first line for key, as written in the file.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the first line for key in place, or appends it (and the section) when missing.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    const Section* findSection(std::string_view name) const;
    const std::vector<Section>& sections() const { return sections_; }

    // Plain INI layout: "[name]", its lines, an empty line; every line ends with CR LF.
    std::string text() const;

private:
    Section* findSection(std::string_view name);
    static void add(Section& section, Entry entry);
    // The section of that name, appended when missing.
    Section& section(std::string_view name);
    std::vector<Section> sections_;
    // Upper-cased name to place in sections_: files with thousands of sections find them at once.
    std::unordered_map<std::string, std::size_t> sectionIndex_;
};

// Removes one pair of enclosing single or double quotation marks.
std::string_view unquoted(std::string_view value);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace rokkel
