// Writes a large generated table and its definition file, to open in Rokkel or to feed other tools:
//     rokkel_generate_table OUT.dbc [RECORDS [FIELDS]]
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "tablegenerator.h"

namespace {

// from_chars must use the whole text, so "12x" or an empty argument fails, as does a value outside
// low..high.
bool readCount(std::string_view text, int low, int high, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults when the counts are left out.
    int records = 50000;
    int fields = 234;
    // One to three arguments: the output path, then the optional record and field counts.
    if (argc < 2 || argc > 4 || (argc > 2 && !readCount(argv[2], 0, 16'000'000, records)) ||
        (argc > 3 && !readCount(argv[3], 1, 2000, fields))) {
        std::fprintf(stderr, "usage: %s OUT.dbc [RECORDS [FIELDS]]\n",
                     argc > 0 ? argv[0] : "rokkel_generate_table");
        // Exit code 2 means bad usage; failures while writing the table give 1.
        return 2;
    }
    try {
        const std::filesystem::path dbc = argv[1];
        const std::filesystem::path ini = rokkel::bench::writeSpellLikeTable(dbc, records, fields);
        // The size is printed in MB of 1e6 bytes, followed by the path of the definition file.
        std::printf("%s: %d records x %d fields, %.1f MB\n%s\n", dbc.string().c_str(), records, fields,
                    static_cast<double>(std::filesystem::file_size(dbc)) / 1e6, ini.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
