// The Windows registry's classes root, through the system's 8-bit calls (texts are in the system code page).
#include <windows.h>

#include "platform/registry.h"

namespace rokkel {

namespace {

// Each call opens its key anew and closes it before returning, so no handle is kept between calls.
class WindowsRegistry final : public Registry {
public:
    bool keyExists(const std::string& key) override {
        HKEY handle = nullptr;
        // Only read access is asked for, so a key the user cannot write still counts as existing.
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return false;
        RegCloseKey(handle);
        return true;
    }

    bool createKey(const std::string& key) override {
        HKEY handle = openForWriting(key);
        if (!handle) return false;
        RegCloseKey(handle);
        return true;
    }

    bool writeString(const std::string& key, const std::string& name, const std::string& value) override {
        // The size counts the terminating zero, which REG_SZ data includes; an empty value stores
        // one zero byte.
        return setValue(key, name, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1));
    }

    bool writeInteger(const std::string& key, const std::string& name, std::uint32_t value) override {
        const DWORD data = value;
        return setValue(key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    }

private:
    static HKEY openForWriting(const std::string& key) {
        HKEY handle = nullptr;
        DWORD disposition = 0;
        // RegCreateKeyExA opens an existing key, or creates it together with any missing keys
        // above it, which gives createKey the behaviour the interface asks for.
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &handle, &disposition) != ERROR_SUCCESS)
            return nullptr;
        return handle;
    }

    static bool setValue(const std::string& key, const std::string& name, DWORD type, const BYTE* data,
                         DWORD size) {
        HKEY handle = openForWriting(key);
        if (!handle) return false;
        const LONG result =
            RegSetValueExA(handle, name.empty() ? nullptr : name.c_str(), 0, type, data, size);
        RegCloseKey(handle);
        return result == ERROR_SUCCESS;
    }
};

}  // namespace

// The owner is not used by this registry.
std::unique_ptr<Registry> makeSystemRegistry(const RegistryOwner&) {
    return std::make_unique<WindowsRegistry>();
}

}  // namespace rokkel
