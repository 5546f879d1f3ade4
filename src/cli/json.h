#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rokkel::cli {

// A small JSON writer, two blanks of indent per level. Table texts are 8-bit and may be in a Windows code
// page: valid UTF-8 goes out as it is, any other byte as the Latin-1 character of the same code.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member of an object.
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(std::uint32_t number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(std::size_t number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();

    // The text, ending in a line break.
    std::string text() const { return out_ + "\n"; }

private:
    void beforeValue();
    JsonWriter& close(char bracket);
    void newline();
    std::string out_;
    struct Level {
        bool empty = true;
    };
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

// text as the body of a JSON string (without the quotes).
void appendJsonString(std::string& out, std::string_view text);

}  // namespace rokkel::cli
