/*
 * Keeps keys and their values in maps and logs each call as one text before acting on it, so a
 * test sees failed calls too. Both writes go through one helper that needs the key to exist
 * already.
 */
#include "platform/recordingregistry.h"

namespace rokkel {

bool RecordingRegistry::keyExists(const std::string& key) {
    calls_.push_back("exists " + key);
    return keys_.count(key) != 0;
}

bool RecordingRegistry::createKey(const std::string& key) {
    calls_.push_back("create " + key);
    // A scripted failure is still logged and leaves the keys as they were.
    if (failCreate_) return false;
    // The keys above it come into being too, as they do in the real registry.
    for (std::size_t at = key.find('\\'); at != std::string::npos; at = key.find('\\', at + 1))
        keys_.try_emplace(key.substr(0, at));
    // try_emplace keeps an existing key's values; for "a\b\c" the loop has already added "a" and
    // "a\b".
    keys_.try_emplace(key);
    return true;
}

bool RecordingRegistry::writeString(const std::string& key, const std::string& name,
                                    const std::string& value) {
    calls_.push_back("string " + key + " [" + name + "] = " + value);
    return write(key, name, value);
}

bool RecordingRegistry::writeInteger(const std::string& key, const std::string& name, std::uint32_t value) {
    calls_.push_back("integer " + key + " [" + name + "] = " + std::to_string(value));
    return write(key, name, value);
}

bool RecordingRegistry::write(const std::string& key, const std::string& name, Value value) {
    auto found = keys_.find(key);
    // A write fails on a key never created, and on a name given to failWritesOf, whatever the key.
    if (found == keys_.end() || failingNames_.count(name)) return false;
    found->second[name] = std::move(value);
    return true;
}

}  // namespace rokkel
