#include "util/error.h"

namespace rokkel {

namespace {
std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }
}  // namespace

std::string notValidIntegerMessage(std::string_view text) {
    return quoted(text) + " is not a valid integer value";
}

std::string notValidFloatMessage(std::string_view text) {
    return quoted(text) + " is not a valid floating point value";
}

std::string cannotOpenFileMessage(std::string_view path, std::string_view reason) {
    return "Cannot open file \"" + std::string(path) + "\". " + std::string(reason);
}

std::string cannotCreateFileMessage(std::string_view path, std::string_view reason) {
    return "Cannot create file \"" + std::string(path) + "\". " + std::string(reason);
}

}  // namespace rokkel
