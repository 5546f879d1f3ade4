#pragma once

#include <functional>
#include <string>
#include <vector>

#include "util/error.h"

namespace rokkel::test {

// The lines of a text file, each followed by CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The message of the error action throws, or "(no error)".
inline std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace rokkel::test
