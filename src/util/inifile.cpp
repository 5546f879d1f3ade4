/*
 * Holds INI text as sections of entries, each with an upper-cased index, so that names match
 * without regard to case. parse walks the text line by line and opens or reuses a section on each
 * bracketed line. Every other line goes through add, where only the first keyed line for a name is
 * indexed. value and setValue look up the section index and then the key index. text writes the
 * stored entries back, so dropped comments do not return.
 */
#include "util/inifile.h"

#include "util/files.h"
#include "util/text.h"

namespace rokkel {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    return true;
}

std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    Section* current = nullptr;
    // Lines end at CR LF, LF or CR; they are taken where they lie, since definition files and patches
    // may run to millions of lines.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        std::string_view line = trimBlanks(text.substr(start, end - start));
        // Steps past the line end: "a\r\nb" has end 1, so the next line starts at 3; a lone CR or
        // LF skips 1. At the text's end, compare gets no match and start goes one past size, which
        // ends the loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            current = &ini.section(trimBlanks(line.substr(1, line.size() - 2)));
            continue;
        }
        // Lines before the first section have nowhere to go and are dropped.
        if (!current) continue;
        Entry entry;
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            entry.key = std::string(line);
        } else {
            entry.key = std::string(trimBlanks(line.substr(0, eq)));
            entry.value = std::string(trimBlanks(line.substr(eq + 1)));
            entry.hasValue = true;
        }
        add(*current, std::move(entry));
    }
    return ini;
}

void IniFile::add(Section& section, Entry entry) {
    // Lines without "=" are kept but not indexed. try_emplace keeps the first index, so a later
    // duplicate key stays in entries but is never found.
    if (entry.hasValue) section.keyIndex.try_emplace(upperCase(entry.key), section.entries.size());
    section.entries.push_back(std::move(entry));
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    auto found = sectionIndex_.find(upperCase(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

IniFile::Section& IniFile::section(std::string_view name) {
    auto [at, added] = sectionIndex_.try_emplace(upperCase(name), sections_.size());
    // The name keeps the spelling of its first use; later spellings in another case reuse this
    // section.
    if (added) sections_.push_back(Section{std::string(name), {}, {}});
    return sections_[at->second];
}

IniFile::Section* IniFile::findSection(std::string_view name) {
    // Shares the const lookup rather than repeating it.
    return const_cast<Section*>(static_cast<const IniFile*>(this)->findSection(name));
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    if (!found) return std::nullopt;
    const auto at = found->keyIndex.find(upperCase(key));
    if (at == found->keyIndex.end()) return std::nullopt;
    return found->entries[at->second].value;
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    Section& found = this->section(section);
    const auto at = found.keyIndex.find(upperCase(key));
    if (at != found.keyIndex.end()) {
        found.entries[at->second].value = std::string(value);
        return;
    }
    // No keyed line matched, so a new entry is appended even when a line of that key without "="
    // exists.
    add(found, Entry{std::string(key), std::string(value), true});
}

std::string IniFile::text() const {
    std::string out;
    for (const auto& section : sections_) {
        // Sections with no entries are still written, and each section is followed by an empty
        // line.
        out += "[" + section.name + "]\r\n";
        for (const auto& entry : section.entries) {
            out += entry.key;
            if (entry.hasValue) out += "=" + entry.value;
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace rokkel
