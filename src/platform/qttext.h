#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace rokkel {

// Cell texts, captions and messages are 8-bit bytes; the windows show them in the local encoding.
QString toQt(std::string_view bytes);
std::string fromQt(const QString& text);

// File names as the file system spells them.
QString pathToQt(std::string_view path);
std::string pathFromQt(const QString& path);

}  // namespace rokkel
