/*
 * Turns a text document's raw text into bytes: Qt's paragraph and line separators become '\n'
 * first, then each '\n' becomes lineBreak, so two lines "a" and "b" with the default give
 * "a\r\nb".
 */
#include "platform/textareatext.h"

#include <QTextDocument>

#include "platform/qttext.h"

namespace rokkel {

std::string textAreaText(const QTextDocument& document, std::string_view lineBreak) {
    QString raw = document.toRawText();
    raw.replace(QChar::ParagraphSeparator, QChar('\n'));
    raw.replace(QChar::LineSeparator, QChar('\n'));
    const std::string bytes = fromQt(raw);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\n')
            out += lineBreak;
        else
            out += c;
    }
    return out;
}

}  // namespace rokkel
