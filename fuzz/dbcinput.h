#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzzsupport.h"
#include "util/littleendian.h"

namespace rokkel::fuzz {

// The inputs of the DBC targets: one byte that picks the kinds of the first fields, then the file's bytes.
// Field f takes the two bits (f % 4) of that byte: ftInteger, ftString, ftFloat, or a hex ftInteger
// (f % 8 < 4) / a kind the program does not know (otherwise). Later fields keep the defaults.
//
// With sizes, a "size" section makes integer fields (and those of the unknown kind) one or two bytes
// wide, starting at a field the layout picks, so that the sizes add up to the header's record size where
// the integer fields allow it; Sizes::Wrong gives sizes that miss it by a byte, to be refused.
enum class Sizes { None, Fitting, Wrong };

inline std::filesystem::path definitionFileFor(std::uint8_t layout, const std::string& dbc,
                                               Sizes sizes = Sizes::None) {
    const std::uint32_t headerFields = dbc.size() >= 12 ? readLittleEndian32(dbc.data() + 8) : 0;
    const std::uint32_t recordSize = dbc.size() >= 16 ? readLittleEndian32(dbc.data() + 12) : 0;
    std::uint32_t fields = headerFields > 32 ? 32 : headerFields;
    std::string kinds = "[Field kind]\n", hex = "[Field hex]\n";
    // Which fields may be narrowed; a header with more fields than a table can have gets no sizes.
    const bool sizable = headerFields <= 2000;
    std::vector<bool> integer(sizable ? headerFields : fields, true);
    for (std::uint32_t f = 0; f < fields; ++f) {
        const std::string key = "Field " + std::to_string(f) + "=";
        switch ((layout >> (2 * (f % 4))) & 3) {
            case 0: kinds += key + "ftInteger\n"; break;
            case 1:
                kinds += key + "ftString\n";
                integer[f] = false;
                break;
            case 2:
                kinds += key + "ftFloat\n";
                integer[f] = false;
                break;
            default:
                if (f % 8 < 4) {
                    kinds += key + "ftInteger\n";
                    hex += key + "1\n";
                } else {
                    kinds += key + "ftByte\n";
                }
        }
    }
    std::string sized;
    if (sizes != Sizes::None && sizable && !integer.empty()) {
        // Bytes to take off four bytes a field: each one-byte field takes 3, each two-byte field 2.
        const std::int64_t total = 4 * static_cast<std::int64_t>(integer.size());
        std::int64_t shrink = total - recordSize + (sizes == Sizes::Wrong ? 1 : 0);
        std::int64_t twos = shrink % 3 == 0 ? 0 : shrink % 3 == 2 ? 1 : 2;
        std::vector<std::string> size(integer.size(), "4");
        const std::size_t start = layout % integer.size();
        for (std::size_t i = 0; i < integer.size() && shrink > 0; ++i) {
            const std::size_t f = (start + i) % integer.size();
            if (!integer[f]) continue;
            const bool isUnsigned = f % 2 == 0;
            if (twos > 0 && shrink >= 2) {
                size[f] = isUnsigned ? "u2" : "2";
                shrink -= 2;
                --twos;
            } else if (shrink >= 3) {
                size[f] = isUnsigned ? "u1" : "1";
                shrink -= 3;
            }
        }
        sized = "[size]\n";
        for (std::size_t f = 0; f < size.size(); ++f)
            sized += "Field " + std::to_string(f) + "=" + size[f] + "\n";
    }
    return writeScratchFile("input.ini", kinds + hex + sized);
}

}  // namespace rokkel::fuzz
