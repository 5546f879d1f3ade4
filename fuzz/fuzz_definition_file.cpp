// The definition file reader and the pass that makes field names unique, on any text; then the writer,
// which must keep the file readable.
#include "fuzzsupport.h"
#include "util/error.h"

using namespace rokkel;

namespace {

void checkEntries(const FieldDefinitionTable& table, int n) {
    for (int c = 1; c <= n; ++c) {
        const auto& entry = table[static_cast<std::size_t>(c)];
        if (entry.Index != c) rokkel::fuzz::fail("wrong index");
        if (entry.DataType != dataTypeOfKind(entry.Kind)) rokkel::fuzz::fail("data type out of step with kind");
        if (entry.Hex && entry.Kind != kKindInteger) rokkel::fuzz::fail("hex flag on a kind that is no integer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // Mostly small tables; 0xFF asks for the largest one, whose rewrite is slow enough to starve the rest.
    const int n = data[0] == 0xFF ? kMaxFields : data[0] % 64;
    const auto file = fuzz::writeScratchFile(
        "fields.ini", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    auto table = std::make_unique<FieldDefinitionTable>();
    GetIniSettings(*table, n, file);
    checkEntries(*table, n);
    MakeFieldNamesUnique(*table, n);

    // Writing the definitions back into the same file and reading them again keeps kinds and hex flags of
    // the three known kinds.
    const auto written = definitionsOf(*table, n);
    try {
        WriteDefinitionFile(file, written);
    } catch (const Error&) {
        return 0;
    }
    auto again = std::make_unique<FieldDefinitionTable>();
    GetIniSettings(*again, n, file);
    checkEntries(*again, n);
    for (int c = 1; c <= n; ++c) {
        const auto& before = (*table)[static_cast<std::size_t>(c)];
        const auto& after = (*again)[static_cast<std::size_t>(c)];
        if (before.DataType != kDataTypeNone && (after.Kind != before.Kind || after.Hex != before.Hex))
            fuzz::fail("kind or hex flag of field " + std::to_string(c - 1) + " changed on rewrite");
    }
    return 0;
}
