// The definition file reader and the pass that makes field names unique, on any text; then the writer,
// which must keep the file readable.
#include "fuzzsupport.h"
#include "table/dbcreader.h"
#include "util/error.h"

using namespace rokkel;

namespace {

void checkEntries(const FieldDefinitionTable& table, int n) {
    for (int c = 1; c <= n; ++c) {
        const auto& entry = table[static_cast<std::size_t>(c)];
        if (entry.Index != c) rokkel::fuzz::fail("wrong index");
        if (entry.DataType != dataTypeOfKind(entry.Kind)) rokkel::fuzz::fail("data type out of step with kind");
        if (entry.Hex && entry.Kind != kKindInteger) rokkel::fuzz::fail("hex flag on a kind that is no integer");
        if (const auto size = parseFieldSize(entry.Size); size && fieldSizeText(*size) != entry.Size)
            rokkel::fuzz::fail("size text does not read back as itself");
    }
}

// The places the sizes give are either none (with a notice when some size is not four) or fields one after
// another that fill the record exactly.
void checkPlacement(const FieldDefinitionTable& table, int n, std::uint32_t recordSize) {
    const FieldPlacement placement = placeFields(table, static_cast<std::uint32_t>(n), recordSize);
    bool sized = false;
    for (int c = 1; c <= n; ++c) sized = sized || table[static_cast<std::size_t>(c)].Size != kSizeFour;
    if (placement.places.empty()) {
        if (sized != !placement.notice.empty())
            rokkel::fuzz::fail("notice without sizes, or sizes refused silently");
        return;
    }
    if (!placement.notice.empty()) rokkel::fuzz::fail("placed with a notice");
    std::uint32_t next = 0;
    for (int c = 1; c <= n; ++c) {
        const FieldPlace& place = placement.places[static_cast<std::size_t>(c)];
        if (place.offset != next) rokkel::fuzz::fail("field placed out of order");
        if (place.bytes != 4 && table[static_cast<std::size_t>(c)].DataType != kDataTypeInteger &&
            table[static_cast<std::size_t>(c)].DataType != kDataTypeNone)
            rokkel::fuzz::fail("a text or float placed narrower than four bytes");
        next += place.bytes;
    }
    if (next != recordSize) rokkel::fuzz::fail("placed fields do not fill the record");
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
    // The record size the sizes as given add up to, and one byte more.
    std::uint32_t sum = 0;
    for (int c = 1; c <= n; ++c)
        sum += static_cast<std::uint32_t>(
            parseFieldSize((*table)[static_cast<std::size_t>(c)].Size).value_or(FieldSize{}).bytes);
    checkPlacement(*table, n, sum);
    checkPlacement(*table, n, sum + 1);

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
        // A size that is one of the five comes back as it was.
        if (parseFieldSize(before.Size) && after.Size != before.Size)
            fuzz::fail("size of field " + std::to_string(c - 1) + " changed on rewrite");
    }
    return 0;
}
