#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rokkel {

// Every failure a command can meet travels as an Error carrying the exact text the user is shown.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message texts shared by several commands.
std::string notValidIntegerMessage(std::string_view text);
std::string notValidFloatMessage(std::string_view text);
std::string cannotOpenFileMessage(std::string_view path, std::string_view reason);
std::string cannotCreateFileMessage(std::string_view path, std::string_view reason);
inline constexpr std::string_view kFloatOverflowMessage = "Floating point overflow";

}  // namespace rokkel
