#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace rokkel {

inline constexpr std::string_view kDbcExtensionKey = ".dbc";
inline constexpr std::string_view kDbcFileClass = "dbc_auto_file";
inline constexpr std::string_view kAssociationDoneMessage =
    "Done, u may have to restart windows for settings to apply...";

// How the program and its tables are known to the desktop.
RegistryOwner rokkelRegistryOwner();

// "Failed to set data for 'name'".
std::string failedToSetDataMessage(std::string_view valueName);

// Makes the program at programPath the handler of ".dbc" files: ".dbc" names the class "dbc_auto_file",
// whose flags, icon and open command follow. pauseAfterOpening runs once the ".dbc" key is open, before
// anything is written. A value that cannot be written (or whose key cannot be opened) stops it with
// "Failed to set data for 'name'"; what was written before stays.
void registerDbcFileType(Registry& registry, const std::string& programPath,
                         const std::function<void()>& pauseAfterOpening = {});

}  // namespace rokkel
