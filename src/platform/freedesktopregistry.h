#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace rokkel {

// The user's own folders where a freedesktop desktop looks for file types and applications.
struct DesktopFolders {
    std::filesystem::path data;    // $XDG_DATA_HOME, or ~/.local/share
    std::filesystem::path config;  // $XDG_CONFIG_HOME, or ~/.config
};

// The folders from the environment; nothing when neither the XDG variables nor HOME say where they are.
std::optional<DesktopFolders> desktopFoldersFromEnvironment();

// The registry's file type entries as a freedesktop desktop keeps them, all in the user's own folders:
// - an extension key's default value names its class: the extension's file type is written as a
//   shared-mime-info package (recognised by its files' first bytes) in data/mime/packages;
// - a class's "shell\open\command" value becomes the application entry
// data/applications/<id>-<class>.desktop,
//   which runs that command for the types of the class's extensions, and is made their default application
//   in config/mimeapps.list.
// Other values (icons, flags) mean nothing here and are only kept in memory. The desktop's caches are
// refreshed with update-mime-database and update-desktop-database where they are installed.
class FreedesktopRegistry final : public Registry {
public:
    // Runs a tool with its arguments, if it is installed.
    using ToolRunner =
        std::function<void(const std::string& tool, const std::vector<std::string>& arguments)>;

    FreedesktopRegistry(std::optional<DesktopFolders> folders, RegistryOwner owner, ToolRunner runTool);

    bool keyExists(const std::string& key) override;
    bool createKey(const std::string& key) override;
    bool writeString(const std::string& key, const std::string& name, const std::string& value) override;
    bool writeInteger(const std::string& key, const std::string& name, std::uint32_t value) override;

    std::filesystem::path mimePackageFile(const std::string& extension) const;
    std::filesystem::path desktopEntryFile(const std::string& fileClass) const;
    std::filesystem::path mimeAppsFile() const;
    // The desktop's name of the type of an extension's files.
    std::string mimeTypeOf(const std::string& extension) const;

private:
    const FileTypeSignature* signatureOf(const std::string& extension) const;
    std::string desktopIdOf(const std::string& fileClass) const;
    bool writeMimePackage(const std::string& extension);
    bool writeDesktopEntry(const std::string& fileClass);
    bool makeDefaults(const std::string& fileClass);
    std::vector<std::string> extensionsOf(const std::string& fileClass) const;

    std::optional<DesktopFolders> folders_;
    RegistryOwner owner_;
    ToolRunner runTool_;
    std::set<std::string> keys_;  // lower case, as key names match without regard to case
    std::map<std::string, std::string> classOfExtension_;  // ".dbc" -> "dbc_auto_file"
    std::map<std::string, std::string> openCommand_;       // class -> command line
};

// The Exec line of a desktop entry for a Windows-style command line: arguments split at blanks outside
// double quotes, the file placeholder "%1" as %f, everything else quoted and escaped as the desktop entry
// format asks.
std::string desktopExecLine(const std::string& commandLine);

// A key file's text with key=value set in [section]: an existing line of the key is replaced in place, a
// missing key is added at the end of its section, a missing section at the end of the text. Every other
// byte stays.
std::string withKeyFileValue(const std::string& text, const std::string& section, const std::string& key,
                             const std::string& value);
// The value of key in [section], if there is one.
std::optional<std::string> keyFileValue(const std::string& text, const std::string& section,
                                        const std::string& key);

}  // namespace rokkel
