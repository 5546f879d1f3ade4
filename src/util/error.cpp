/*
 * Builds the user-facing error texts. Number messages put the value in single quotes, so "x1"
 * gives "'x1' is not a valid integer value". File messages put the path in double quotes followed
 * by the reason.
 */
#include "util/error.h"

namespace rokkel {

namespace {
std::string quoted(std::string_view text) {
    std::string out = "'";
    out.append(text);
    out += '\'';
    return out;
}
}  // namespace

std::string notValidIntegerMessage(std::string_view text) {
    return quoted(text) + " is not a valid integer value";
}

std::string notValidFloatMessage(std::string_view text) {
    return quoted(text) + " is not a valid floating point value";
}

std::string cannotOpenFileMessage(std::string_view path, std::string_view reason) {
    // For path a.dbc and reason X, the result is Cannot open file "a.dbc". X
    std::string out = "Cannot open file \"";
    out.append(path).append("\". ").append(reason);
    return out;
}

std::string cannotCreateFileMessage(std::string_view path, std::string_view reason) {
    std::string out = "Cannot create file \"";
    out.append(path).append("\". ").append(reason);
    return out;
}

}  // namespace rokkel
