#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace rokkel {

// Cell texts, names, captions and messages are bytes, often in a Windows code page rather than UTF-8.
// The windows show and take them through this one conversion, and it loses nothing:
// - bytes that form valid UTF-8 are shown as the characters they encode (so CJK names read right);
// - every byte of a sequence that is not valid UTF-8 becomes the unpaired low surrogate U+DC00 + byte
//   (U+DC80 ... U+DCFF), and fromQt turns such a code unit back into that very byte.
// Unpaired surrogates are not characters: no keyboard, input method or valid UTF-8 text produces them, so
// what the user types can never be taken for a raw byte, and the bytes the user left alone come back
// exactly: fromQt(toQt(bytes)) == bytes for every byte string. The escapes show as the replacement mark.
// A text from elsewhere that holds another unpaired surrogate (broken UTF-16 pasted in) gets U+FFFD for it.
QString toQt(std::string_view bytes);
std::string fromQt(const QString& text);

// File names as the file system spells them. Where names are bytes (Linux and the like) this is the
// same lossless conversion, so a name that is not valid UTF-8 survives a text box; on Windows it is the
// system's own.
QString pathToQt(std::string_view path);
std::string pathFromQt(const QString& path);

}  // namespace rokkel
