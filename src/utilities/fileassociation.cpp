/*
 * Makes the program the desktop's handler of ".dbc" tables through a Registry. registerDbcFileType
 * writes three groups of values: the extension's default value, the class's flags and icon, and
 * the class's open command. KeyWriter keeps the key that is open, so writes go to it by value name
 * alone. It turns a key that would not open, or a write that fails, into an Error naming the
 * value.
 */
#include "utilities/fileassociation.h"

#include "util/error.h"

namespace rokkel {

RegistryOwner rokkelRegistryOwner() {
    return RegistryOwner{
        "Rokkel", "rokkel", {FileTypeSignature{".dbc", "application/x-wdbc", "DBC table", "WDBC"}}};
}

std::string failedToSetDataMessage(std::string_view valueName) {
    return "Failed to set data for '" + std::string(valueName) + "'";
}

namespace {

// The keys are opened one by one; a key that would not open makes the next write into it fail.
class KeyWriter {
public:
    explicit KeyWriter(Registry& registry) : registry_(registry) {}

    // Opening replaces the current key with a top-level one, and a fresh open can clear an earlier
    // failure.
    void open(const std::string& key) {
        key_ = key;
        open_ = registry_.createKey(key);
    }
    // The subkey path is joined with a backslash, so open("dbc_auto_file") then
    // openInside("shell") gives "dbc_auto_file\shell". Once open_ is false it stays false until
    // the next open(), so every write below a failed key throws.
    void openInside(const std::string& subkey) {
        const std::string key = key_ + "\\" + subkey;
        open_ = open_ && registry_.createKey(key);
        key_ = key;
    }
    // After close(), every write throws until the next open().
    void close() { open_ = false; }

    void writeString(const std::string& name, const std::string& value) {
        if (!open_ || !registry_.writeString(key_, name, value)) throw Error(failedToSetDataMessage(name));
    }
    void writeInteger(const std::string& name, std::uint32_t value) {
        if (!open_ || !registry_.writeInteger(key_, name, value)) throw Error(failedToSetDataMessage(name));
    }

private:
    Registry& registry_;
    std::string key_;
    bool open_ = false;
};

}  // namespace

void registerDbcFileType(Registry& registry, const std::string& programPath,
                         const std::function<void()>& pauseAfterOpening) {
    const std::string extension(kDbcExtensionKey);
    const std::string fileClass(kDbcFileClass);
    KeyWriter keys(registry);

    if (!registry.keyExists(extension)) registry.createKey(extension);
    keys.open(extension);
    // The hook runs after the ".dbc" key is open and before its first write.
    if (pauseAfterOpening) pauseAfterOpening();
    // The empty name sets the key's default value, here the class name that links ".dbc" to the
    // class key.
    keys.writeString("", fileClass);
    keys.close();

    keys.open(fileClass);
    keys.writeInteger("BrowserFlags", 8);
    keys.writeInteger("EditFlags", 0);
    keys.openInside("DefaultIcon");
    // The program path followed by ",2" picks the icon at index 2 of the program file.
    keys.writeString("", programPath + ",2");
    keys.close();

    // The class key is opened again because close() dropped it. The chain then walks down to
    // shell\open\command.
    keys.open(fileClass);
    keys.openInside("shell");
    keys.openInside("open");
    keys.openInside("command");
    // Both the program path and %1 are quoted, so paths with blanks stay one argument each.
    keys.writeString("", "\"" + programPath + "\" \"%1\"");
    keys.close();
}

}  // namespace rokkel
