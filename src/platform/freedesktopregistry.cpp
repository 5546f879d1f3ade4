/*
 * Maps registry-style writes for file associations onto freedesktop files in the user's data and
 * config folders. createKey only records lower-cased keys and their backslash prefixes.
 * writeString needs a recorded key and acts only on default values: an extension key's value names
 * its file class and yields a MIME package, and a class's shell\open\command value yields a
 * desktop entry. Once a class has both an extension and a command, makeDefaults also edits
 * mimeapps.list. classOfExtension_ and openCommand_ carry these facts between calls, so either
 * order of the two writes ends in defaults. keyExists also finds keys from earlier runs by their
 * files.
 */
#include "platform/freedesktopregistry.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>

#include "platform/qttext.h"
#include "util/files.h"

namespace rokkel {

namespace fs = std::filesystem;

namespace {

// ASCII only: other bytes, UTF-8 sequences included, pass unchanged, so comparisons ignore case
// just for A to Z.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Also nothing when the variable is unset or empty; the caller then falls back to a folder under
// HOME.
std::optional<fs::path> absoluteFolderFrom(const char* variable) {
    const char* value = std::getenv(variable);
    // Relative paths in these variables are invalid and to be ignored.
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value);
    return std::nullopt;
}

// Escapes the characters that matter in element text and in double-quoted attributes; the
// apostrophe is left as is, and every attribute written here uses double quotes.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A desktop entry string value: backslashes and line breaks escaped.
std::string desktopString(const std::string& text) {
    // A name holding a line break thus stays on one line of the file, as a backslash followed by
    // n.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// Splits at unquoted spaces and tabs; each quote toggles quoting and is dropped, with no backslash
// escapes. E.g. "C:\Prog Files\app.exe" "%1" gives C:\Prog Files\app.exe and %1; a pair of empty
// quotes gives an empty argument, a line of blanks gives none.
std::vector<std::string> windowsArguments(const std::string& commandLine) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < commandLine.size()) {
        while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '\t')) ++i;
        if (i == commandLine.size()) break;
        std::string argument;
        bool quoted = false;
        for (; i < commandLine.size(); ++i) {
            const char c = commandLine[i];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == ' ' || c == '\t'))
                break;
            else
                argument += c;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

// Missing parent folders are created first, ignoring a failure there; any std::exception from the
// write becomes false.
bool writeText(const fs::path& file, const std::string& text) {
    try {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        writeFileSafely(file, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Lines of a key file with the line ends they had.
std::vector<std::string> linesWithEnds(const std::string& text) {
    // Each piece keeps its LF and any CR before it, so joining the pieces gives the text back byte
    // for byte; a last line without LF is kept as it is, and empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Strips every trailing CR and LF, so LF and CR LF files compare alike.
std::string withoutLineEnd(const std::string& line) {
    std::string body = line;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    return body;
}

// Only spaces and tabs count as blanks; all-blank text gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Any line whose first non-blank character is [ starts a section, even a malformed one, so it
// still ends the section before it.
bool isSectionLine(const std::string& line) {
    return trimmed(withoutLineEnd(line)).starts_with("[");
}

// Exact match after trimming, case included: [Default Applications] matches, [default
// applications] does not.
bool isSection(const std::string& line, const std::string& section) {
    return trimmed(withoutLineEnd(line)) == "[" + section + "]";
}

// The key of a "key=value" line, if it is one.
std::optional<std::string> keyOfLine(const std::string& line) {
    // Comments, section headers and lines without = have no key. The first = splits the line, and
    // the key is trimmed, so "  text/x-a = b" gives text/x-a.
    const std::string body = withoutLineEnd(line);
    const std::string t = trimmed(body);
    if (t.empty() || t[0] == '#' || t[0] == '[') return std::nullopt;
    const auto equals = body.find('=');
    if (equals == std::string::npos) return std::nullopt;
    return trimmed(body.substr(0, equals));
}

// A list value "a;b;" with item first and no other copy of it.
std::string listWithFirst(const std::string& list, const std::string& item) {
    // Entries are trimmed, and empty ones and copies of item are dropped; e.g. "b.desktop;
    // a.desktop;;" with item a.desktop gives "a.desktop;b.desktop;", and an empty list gives
    // "a.desktop;".
    std::string out = item + ";";
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        const std::string entry = trimmed(list.substr(start, end - start));
        if (!entry.empty() && entry != item) out += entry + ";";
        start = end + 1;
    }
    return out;
}

}  // namespace

// When HOME is unset too and either variable gives no folder, there are no folders, and the
// registry then refuses every write.
std::optional<DesktopFolders> desktopFoldersFromEnvironment() {
    std::optional<fs::path> home;
    if (const char* value = std::getenv("HOME"); value && *value) home = fs::path(value);
    std::optional<fs::path> data = absoluteFolderFrom("XDG_DATA_HOME");
    std::optional<fs::path> config = absoluteFolderFrom("XDG_CONFIG_HOME");
    if (!data && home) data = *home / ".local" / "share";
    if (!config && home) config = *home / ".config";
    if (!data || !config) return std::nullopt;
    return DesktopFolders{*data, *config};
}

// Rebuilds a command line for an Exec= value: an argument that is exactly %1 becomes %f, the
// single-file field code, while %1 inside a longer argument keeps only its % doubled. E.g.
// C:\app.exe %1 gives "C:\\app.exe" %f, and desktopString then doubles each backslash once more.
std::string desktopExecLine(const std::string& commandLine) {
    std::string line;
    for (const std::string& argument : windowsArguments(commandLine)) {
        if (!line.empty()) line += ' ';
        if (argument == "%1") {
            line += "%f";
            continue;
        }
        // Only arguments with reserved characters are quoted: plain ones are what every launcher reads.
        constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
        // An empty argument is quoted too, so it stays as "" instead of vanishing.
        const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
        std::string written = quote ? "\"" : "";
        for (char c : argument) {
            // Inside quotes these four take a backslash; % is doubled whether quoted or not, so it
            // stays literal.
            if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) written += '\\';
            if (c == '%') written += '%';
            written += c;
        }
        if (quote) written += '"';
        line += written;
    }
    return desktopString(line);
}

// The first matching key in any block with the section's name wins, since a repeated header is
// searched again; the value is trimmed. Empty text or a missing key gives nothing.
std::optional<std::string> keyFileValue(const std::string& text, const std::string& section,
                                        const std::string& key) {
    bool inSection = false;
    for (const std::string& line : linesWithEnds(text)) {
        if (isSectionLine(line)) {
            inSection = isSection(line, section);
            continue;
        }
        if (inSection && keyOfLine(line) == key) {
            const std::string body = withoutLineEnd(line);
            return trimmed(body.substr(body.find('=') + 1));
        }
    }
    return std::nullopt;
}

// Replaces the first such key within the first block of the section; otherwise adds key=value
// after that block's last non-blank line, or appends a new section. New line ends follow the file:
// CR LF if it appears anywhere, else LF.
std::string withKeyFileValue(const std::string& text, const std::string& section, const std::string& key,
                             const std::string& value) {
    std::vector<std::string> lines = linesWithEnds(text);
    const std::string entry = key + "=" + value;
    const std::string lineEnd = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    bool inSection = false;
    std::optional<std::size_t> lastOfSection;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isSectionLine(lines[i])) {
            if (inSection) break;
            inSection = isSection(lines[i], section);
            if (inSection) lastOfSection = i;
            continue;
        }
        if (!inSection) continue;
        if (keyOfLine(lines[i]) == key) {
            const std::string& old = lines[i];
            // The old line's ending, CR LF, LF or none at the end of the file, is kept after the
            // new entry.
            lines[i] = entry + old.substr(withoutLineEnd(old).size());
            std::string out;
            for (const std::string& line : lines) out += line;
            return out;
        }
        if (!trimmed(withoutLineEnd(lines[i])).empty()) lastOfSection = i;
    }
    if (lastOfSection) {
        std::string& after = lines[*lastOfSection];
        // A last line without an end gets one first, so the new entry does not run onto it.
        if (withoutLineEnd(after).size() == after.size()) after += lineEnd;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*lastOfSection + 1), entry + lineEnd);
        std::string out;
        for (const std::string& line : lines) out += line;
        return out;
    }
    // No such section: end the last line if needed, then add a blank separator line unless the
    // text was empty. E.g. "[A]\nx=1" with section S becomes "[A]\nx=1\n\n[S]\nk=v\n".
    std::string out = text;
    if (!out.empty() && out.back() != '\n') out += lineEnd;
    if (!out.empty()) out += lineEnd;
    out += "[" + section + "]" + lineEnd + entry + lineEnd;
    return out;
}

FreedesktopRegistry::FreedesktopRegistry(std::optional<DesktopFolders> folders, RegistryOwner owner,
                                         ToolRunner runTool)
    : folders_(std::move(folders)), owner_(std::move(owner)), runTool_(std::move(runTool)) {}

// Callers pass the extension already lower-cased, with its dot; the first matching type wins.
const FileTypeSignature* FreedesktopRegistry::signatureOf(const std::string& extension) const {
    for (const FileTypeSignature& type : owner_.types)
        if (lowerCase(type.extension) == extension) return &type;
    return nullptr;
}

// Known types keep their own MIME type; others get a made-up one, e.g. .ABC with a desktopId of
// app gives application/x-app-abc.
std::string FreedesktopRegistry::mimeTypeOf(const std::string& extension) const {
    const std::string ext = lowerCase(extension);
    if (const FileTypeSignature* type = signatureOf(ext)) return type->mimeType;
    return "application/x-" + owner_.desktopId + "-" + ext.substr(1);
}

// Characters other than ASCII letters, digits, _ and - become _, so class my.file with desktopId
// app gives app-my_file.desktop.
std::string FreedesktopRegistry::desktopIdOf(const std::string& fileClass) const {
    std::string id = owner_.desktopId + "-";
    for (char c : fileClass) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        id += plain ? c : '_';
    }
    return id + ".desktop";
}

// One XML file per extension, named without the dot, e.g. .DBX gives app-dbx.xml for desktopId
// app. This and the next two need folders_ set.
fs::path FreedesktopRegistry::mimePackageFile(const std::string& extension) const {
    return folders_->data / "mime" / "packages" /
           (owner_.desktopId + "-" + lowerCase(extension).substr(1) + ".xml");
}

fs::path FreedesktopRegistry::desktopEntryFile(const std::string& fileClass) const {
    return folders_->data / "applications" / desktopIdOf(lowerCase(fileClass));
}

fs::path FreedesktopRegistry::mimeAppsFile() const {
    return folders_->config / "mimeapps.list";
}

// Keys recorded by createKey count first. Otherwise an extension key or a plain class key counts
// only when its MIME package or desktop entry is already on disk; deeper keys never do, and an
// error while checking counts as missing.
bool FreedesktopRegistry::keyExists(const std::string& key) {
    const std::string k = lowerCase(key);
    if (keys_.count(k)) return true;
    if (!folders_ || k.empty()) return false;
    std::error_code ec;
    if (k[0] == '.' && k.find('\\') == std::string::npos) return fs::exists(mimePackageFile(k), ec);
    if (k.find('\\') == std::string::npos) return fs::exists(desktopEntryFile(k), ec);
    return false;
}

// Only records the key and each backslash prefix, e.g. c\shell\open\command also adds c, c\shell
// and c\shell\open; nothing is written until writeString.
bool FreedesktopRegistry::createKey(const std::string& key) {
    if (!folders_) return false;
    std::string k = lowerCase(key);
    keys_.insert(k);
    for (std::size_t at = k.find('\\'); at != std::string::npos; at = k.find('\\', at + 1))
        keys_.insert(k.substr(0, at));
    return true;
}

// Named values are accepted and ignored; only the default value, with an empty name, writes
// anything.
bool FreedesktopRegistry::writeString(const std::string& key, const std::string& name,
                                      const std::string& value) {
    const std::string k = lowerCase(key);
    if (!folders_ || !keys_.count(k)) return false;
    if (!name.empty()) return true;
    // An extension key: its value names the class. The MIME package is written now, and defaults
    // too once that class's open command is known.
    if (!k.empty() && k[0] == '.' && k.find('\\') == std::string::npos) {
        classOfExtension_[k] = lowerCase(value);
        if (!writeMimePackage(k)) return false;
        return !openCommand_.count(lowerCase(value)) || makeDefaults(lowerCase(value));
    }
    constexpr std::string_view kOpenCommand = "\\shell\\open\\command";
    // The size check keeps the class part non-empty. With no extension yet only the desktop entry
    // is written; otherwise makeDefaults rewrites it together with the MIME types.
    if (k.size() > kOpenCommand.size() && k.ends_with(kOpenCommand)) {
        const std::string fileClass = k.substr(0, k.size() - kOpenCommand.size());
        openCommand_[fileClass] = value;
        return extensionsOf(fileClass).empty() ? writeDesktopEntry(fileClass) : makeDefaults(fileClass);
    }
    // Any other recorded key is accepted with nothing written.
    return true;
}

// Integer values are never stored; the result only tells whether folders are known and the key was
// recorded.
bool FreedesktopRegistry::writeInteger(const std::string& key, const std::string&, std::uint32_t) {
    return folders_ && keys_.count(lowerCase(key));
}

// An extension counts for the class its last default-value write named; pointing it at another
// class removes it from this one.
std::vector<std::string> FreedesktopRegistry::extensionsOf(const std::string& fileClass) const {
    std::vector<std::string> extensions;
    for (const auto& [extension, owner] : classOfExtension_)
        if (owner == fileClass) extensions.push_back(extension);
    return extensions;
}

// Writes a shared-mime-info package with the type, its description (".abc" without a signature
// gives "abc file") and either a content match or a glob, then runs update-mime-database on the
// data folder's mime tree; the tool's outcome is not checked.
bool FreedesktopRegistry::writeMimePackage(const std::string& extension) {
    const FileTypeSignature* signature = signatureOf(extension);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        xmlEscaped(mimeTypeOf(extension)) +
        "\">\n"
        "    <comment>" +
        xmlEscaped(signature ? signature->description : extension.substr(1) + " file") + "</comment>\n";
    if (signature && !signature->magic.empty()) {
        // Recognised by content alone: a glob would decide by itself and claim every file of the extension,
        // also the other formats that happen to share it.
        xml +=
            "    <magic priority=\"80\">\n"
            "      <match type=\"string\" offset=\"0\" value=\"" +
            xmlEscaped(signature->magic) +
            "\"/>\n"
            "    </magic>\n";
    } else {
        xml += "    <glob pattern=\"*" + xmlEscaped(extension) + "\"/>\n";
    }
    xml += "  </mime-type>\n</mime-info>\n";
    if (!writeText(mimePackageFile(extension), xml)) return false;
    if (runTool_) runTool_("update-mime-database", {(folders_->data / "mime").string()});
    return true;
}

// Needs an open command for the class, since at() throws otherwise. The MimeType line lists the
// types of the extensions recorded so far and is left out when there are none.
bool FreedesktopRegistry::writeDesktopEntry(const std::string& fileClass) {
    std::string types;
    for (const std::string& extension : extensionsOf(fileClass)) types += mimeTypeOf(extension) + ";";
    std::string entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" +
        desktopString(owner_.applicationName) +
        "\n"
        "Exec=" +
        desktopExecLine(openCommand_.at(fileClass)) +
        "\n"
        "Terminal=false\n"
        "Categories=Utility;\n";
    if (!types.empty()) entry += "MimeType=" + types + "\n";
    if (!writeText(desktopEntryFile(fileClass), entry)) return false;
    if (runTool_) runTool_("update-desktop-database", {(folders_->data / "applications").string()});
    return true;
}

// For each extension of the class, sets the type's default application to this entry alone and
// moves the entry to the front of its added associations; other lines, sections and entries stay.
// A file that cannot be read counts as empty.
bool FreedesktopRegistry::makeDefaults(const std::string& fileClass) {
    // The entry lists the types of every extension known by now.
    if (!writeDesktopEntry(fileClass)) return false;
    const std::vector<std::string> extensions = extensionsOf(fileClass);
    const std::string id = desktopIdOf(fileClass);
    std::string text = tryReadFileBytes(mimeAppsFile()).value_or(std::string());
    for (const std::string& extension : extensions) {
        const std::string type = mimeTypeOf(extension);
        text = withKeyFileValue(text, "Default Applications", type, id + ";");
        const std::string added = keyFileValue(text, "Added Associations", type).value_or(std::string());
        text = withKeyFileValue(text, "Added Associations", type, listWithFirst(added, id));
    }
    return writeText(mimeAppsFile(), text);
}

// The tool runner skips tools that are not found on the search path, discards their output, waits
// at most 30 seconds and ignores how they ended.
std::unique_ptr<Registry> makeSystemRegistry(const RegistryOwner& owner) {
    auto runTool = [](const std::string& tool, const std::vector<std::string>& arguments) {
        const QString program = QStandardPaths::findExecutable(QString::fromStdString(tool));
        if (program.isEmpty()) return;
        QStringList list;
        for (const std::string& argument : arguments) list << pathToQt(argument);
        QProcess process;
        process.setProgram(program);
        process.setArguments(list);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        process.waitForFinished(30000);
    };
    return std::make_unique<FreedesktopRegistry>(desktopFoldersFromEnvironment(), owner, runTool);
}

}  // namespace rokkel
