#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rokkel {

// The system's registry of file types, seen as the Windows classes root: keys named by their path below
// the root with the parts separated by "\" (".dbc", "dbc_auto_file\shell\open\command"), each holding
// named string and 32-bit values; the empty name is the key's default value. Every call says whether it
// worked.
class Registry {
public:
    virtual ~Registry() = default;
    virtual bool keyExists(const std::string& key) = 0;
    // Creates the key, and the keys above it, when they do not exist yet; opening one that does is fine.
    virtual bool createKey(const std::string& key) = 0;
    virtual bool writeString(const std::string& key, const std::string& name, const std::string& value) = 0;
    virtual bool writeInteger(const std::string& key, const std::string& name, std::uint32_t value) = 0;
};

// What a desktop that tells files apart by content needs beyond the registry's entries: how to recognise
// the files of an extension.
struct FileTypeSignature {
    std::string extension;    // ".dbc"
    std::string mimeType;     // the type's name on such a desktop
    std::string description;  // shown by file managers
    std::string magic;        // the first bytes of every such file
};

// Who registers: the program's name as menus show it, a short name for its files, and its file types.
struct RegistryOwner {
    std::string applicationName;
    std::string desktopId;
    std::vector<FileTypeSignature> types;
};

// This system's registry: the real classes root on Windows; elsewhere the user's own freedesktop files.
std::unique_ptr<Registry> makeSystemRegistry(const RegistryOwner& owner);

}  // namespace rokkel
