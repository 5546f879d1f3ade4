#pragma once

class QIcon;

namespace rokkel {

inline constexpr const char* kApplicationTitle = "Rokkel by KOV v2.7b";
inline constexpr const char* kInitialMainTitle = "Rokkel by KOV v3.0  !!! BETA !!!";
inline constexpr const char* kOpenedTitlePrefix = "Rokkel by KOV - ";
inline constexpr const char* kByteFieldsTitleSuffix = " with byte fields";

// The program's icon, for every window.
QIcon applicationIcon();

}  // namespace rokkel
