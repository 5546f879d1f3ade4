#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/registry.h"

namespace rokkel {

// A registry in memory that records every call, for tests. Writes of chosen value names can be made to
// fail.
class RecordingRegistry final : public Registry {
public:
    using Value = std::variant<std::string, std::uint32_t>;
    using Values = std::map<std::string, Value>;

    bool keyExists(const std::string& key) override;
    bool createKey(const std::string& key) override;
    bool writeString(const std::string& key, const std::string& name, const std::string& value) override;
    bool writeInteger(const std::string& key, const std::string& name, std::uint32_t value) override;

    // Every key that exists, with its values.
    const std::map<std::string, Values>& entries() const { return keys_; }
    // The calls in order, one text each: "exists .dbc", "create .dbc", "string .dbc [] = dbc_auto_file",
    // "integer dbc_auto_file [EditFlags] = 0".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    void failWritesOf(const std::string& name) { failingNames_.insert(name); }
    void failCreatingKeys(bool fail) { failCreate_ = fail; }

private:
    bool write(const std::string& key, const std::string& name, Value value);
    std::map<std::string, Values> keys_;
    std::vector<std::string> calls_;
    std::set<std::string> failingNames_;
    bool failCreate_ = false;
};

}  // namespace rokkel
