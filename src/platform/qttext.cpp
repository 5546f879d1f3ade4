/*
 * Converts byte strings to QString and back without losing bytes: valid UTF-8 decodes to its
 * characters, and each byte that starts no valid sequence becomes the code unit 0xDC00 plus that
 * byte, which fromQt turns back into the byte. Paths use this conversion where file names are
 * bytes and Qt's own file name encoding on Windows.
 */
#include "platform/qttext.h"

#include <QFile>

#include "util/text.h"

namespace rokkel {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + the byte, for bytes 0x80 ... 0xFF
constexpr char16_t kReplacement = 0xFFFD;

bool isAscii(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

QString toQt(std::string_view bytes) {
    // Most cells are numbers and plain names.
    if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t c = 0;
        const std::size_t length = decodeUtf8(bytes, i, c);
        // A length of 0 means no valid sequence starts here: that one byte is escaped and decoding
        // resumes at the next, so 0xE9 alone becomes U+DCE9.
        if (length == 0) {
            out += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        if (c < 0x10000) {
            out += QChar(static_cast<char16_t>(c));
        } else {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        }
        i += length;
    }
    return out;
}

std::string fromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            out += static_cast<char>(u - kEscapeBase);
        } else if (QChar::isSurrogate(u)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

QString pathToQt(std::string_view path) {
#ifdef Q_OS_WIN
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
#else
    return toQt(path);
#endif
}

std::string pathFromQt(const QString& path) {
#ifdef Q_OS_WIN
    return QFile::encodeName(path).toStdString();
#else
    return fromQt(path);
#endif
}

}  // namespace rokkel
