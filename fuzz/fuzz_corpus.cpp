// Writes the seed corpora of the fuzz targets: the real sample tables (whole and cut to their first records)
// under several field layouts, and small hand-made inputs for every reader. Usage:
//   rokkel_fuzz_corpus OUT_DIR [SAMPLES_DIR]
// Each target gets OUT_DIR/<target>/; nothing of the samples is kept outside OUT_DIR.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fields/presets.h"
#include "fuzzsupport.h"
#include "util/files.h"
#include "util/littleendian.h"

namespace fs = std::filesystem;
using rokkel::fuzz::dbcBytes;

namespace {

struct Corpus {
    fs::path dir;
    int count = 0;
    void add(std::string_view bytes) {
        std::ofstream out(dir / ("seed-" + std::to_string(count++)), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

Corpus corpus(const fs::path& out, const char* target) {
    Corpus c{out / target};
    fs::create_directories(c.dir);
    return c;
}

std::string byte(unsigned value) {
    return std::string(1, static_cast<char>(value));
}

std::string u32(std::uint32_t value) {
    char bytes[4];
    rokkel::writeLittleEndian32(bytes, value);
    return std::string(bytes, 4);
}

// A sample cut down to its first records and its whole string block, so that seeds stay small.
std::string firstRecords(const std::string& dbc, std::uint32_t keep) {
    if (dbc.size() < 20) return dbc;
    const std::uint32_t records = rokkel::readLittleEndian32(dbc.data() + 4);
    const std::uint32_t recordSize = rokkel::readLittleEndian32(dbc.data() + 12);
    const std::uint32_t stringsSize = rokkel::readLittleEndian32(dbc.data() + 16);
    if (records <= keep || std::uint64_t{records} * recordSize + 20 + stringsSize != dbc.size()) return dbc;
    return dbc.substr(0, 4) + u32(keep) + dbc.substr(8, 12) + dbc.substr(20, std::size_t{keep} * recordSize) +
           dbc.substr(dbc.size() - stringsSize);
}

// Small tables and damaged ones, as the reader tests build them.
std::vector<std::string> fixtureTables() {
    const std::string_view strings("\0alpha\0beta gamma\0", 18);
    std::vector<std::string> tables = {
        dbcBytes(3, 12, {{1, 1, 0x3FC00000}, {2, 7, 0xFFFFFFFF}}, strings),
        dbcBytes(4, 16, {}, std::string_view("\0", 1)),  // no records
        "WDBC" + u32(2) + u32(0) + u32(0) + u32(1) + byte(0),  // no fields
        "WDBC" + u32(1) + u32(3) + u32(6) + u32(1) + u32(9) + "\x01\x02" + byte(0),  // byte fields
        "WDBC" + u32(1) + u32(2) + u32(8) + u32(3) + u32(1) + u32(1) + "ab",  // strings without final zero
        dbcBytes(2, 8, {{1, 500}}, std::string_view("\0x\0", 3)),  // offset past the block
        "WDBC" + u32(5),                                              // header cut short
        "WDBC" + u32(0xFFFFFFFF) + u32(3) + u32(12) + u32(1) + byte(0),  // absurd count
        "WDBC" + u32(1000) + u32(1) + u32(0) + u32(1) + byte(0),         // record size 0
        "WDBC" + u32(1) + u32(100000) + u32(400000) + u32(1) + byte(0),  // 100,000 fields
    };
    return tables;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: rokkel_fuzz_corpus OUT_DIR [SAMPLES_DIR]\n";
        return 2;
    }
    const fs::path out = argv[1];
    std::vector<std::string> tables = fixtureTables();
    if (argc > 2 && fs::is_directory(argv[2])) {
        for (const auto& entry : fs::recursive_directory_iterator(argv[2])) {
            if (entry.path().extension() != ".dbc") continue;
            const std::string dbc = rokkel::readFileBytes(entry.path());
            tables.push_back(dbc);
            if (std::string cut = firstRecords(dbc, 8); cut.size() != dbc.size()) tables.push_back(cut);
        }
    }

    // Layouts: all integers, strings in field 1, floats, hex, mixed.
    const unsigned layouts[] = {0x00, 0x04, 0xAA, 0xFF, 0x1B, 0x24};
    Corpus reader = corpus(out, "fuzz_dbc_reader"), roundtrip = corpus(out, "fuzz_dbc_roundtrip");
    for (const auto& table : tables) {
        for (unsigned layout : layouts) {
            reader.add(byte(layout) + table);
            roundtrip.add(byte(layout) + byte(layout == 0x04 ? 1 : 0) + table);
        }
        // Fields of one and two bytes: sizes that fit the record, untouched and with every row set, and
        // sizes that miss it.
        for (unsigned flags : {0x40u, 0x41u, 0x60u}) roundtrip.add(byte(0x00) + byte(flags) + table);
    }

    Corpus definitions = corpus(out, "fuzz_definition_file");
    for (int i = 0; i < rokkel::kPresetCount; ++i)
        definitions.add(byte(static_cast<unsigned>(rokkel::presetInfo(i).fieldCount % 48)) + rokkel::presetText(i));
    definitions.add(byte(5) +
                    "[Field name]\r\nField 0=ID\r\nField 1=id\r\nField 2=\"Name\"\r\nField 3='ID c1'\r\n"
                    "[Field kind]\r\nField 1=ftString\r\nField 2=ftFloat\r\nField 3=ftByte\r\n"
                    "[Field hex]\r\nField 0=1\r\nField 1=$1\r\nField 4=0x0\r\n");
    definitions.add(byte(5) +
                    "[Field kind]\r\nField 1=ftString\r\n[size]\r\nField 0=u1\r\nField 1=1\r\n"
                    "Field 2=u2\r\nField 3=2\r\nField 4=\"4\"\r\nField 5=3\r\n");

    Corpus comma = corpus(out, "fuzz_comma_text");
    for (const char* line : {"Index,0,1,2\r\n1,\"a,b\",\"say \"\"hi\"\"\",\r\n2,,x y,\"\r\n",
                             "1, 2 ,\"3\" , \"\" ,", "\"unclosed,a\nb,c\r\rd"})
        comma.add(byte(4) + line);

    Corpus patcher = corpus(out, "fuzz_patcher_import"), newPatch = corpus(out, "fuzz_new_patch_import");
    for (unsigned table = 0; table < 6; ++table) {
        patcher.add(byte(table) + "2:1=5,2=\"x, y\",3=z\r\n7:0=8\r\n; comment\r\n9:1=1\n12:2=\"a,b\"\r\n");
        patcher.add(byte(table) + "5:0=6,1=1,2=2\r1:-1=0\r\n");
        newPatch.add(byte(table) + "[row 2]\r\n1=a\r\n2=b\r\n\r\n[row 7]\r\n3= c \r\n;x\r\n[ROW 1]\r\n2=\r\n");
        newPatch.add(byte(table) + "[row 5]\n4=a\n6=b\n[row 1]\nx\n=y\n");
    }

    Corpus numbers = corpus(out, "fuzz_number_text");
    for (const char* text : {"123", "-2147483648", "2147483647", " +0", "$FF", "0x7fffffff", "x80000000",
                             "-$1", "1.5", "9.99999974737875E-5", "1,10000002384186", " -1e-50 ", "1E39",
                             "INF", "-INF", "NAN", "1.00000002004088E20"})
        numbers.add(text);
    for (std::uint32_t bits : {0x00000001u, 0x80000000u, 0x7F7FFFFFu, 0x3DCCCCCDu, 0x00800000u, 0x807FFFFFu})
        numbers.add(u32(bits));

    for (const Corpus* c : {&reader, &roundtrip, &definitions, &comma, &patcher, &newPatch, &numbers})
        std::printf("%-24s %d seeds\n", c->dir.filename().c_str(), c->count);
    return 0;
}
