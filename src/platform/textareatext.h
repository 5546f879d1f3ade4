#pragma once

#include <string>
#include <string_view>

class QTextDocument;

namespace rokkel {

// A text area's bytes, its lines joined by lineBreak. Taken from the document's raw text, so that
// characters the area shows differently (a no-break space) come back as they were typed or loaded.
std::string textAreaText(const QTextDocument& document, std::string_view lineBreak = "\r\n");

}  // namespace rokkel
