#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzzsupport.h"
#include "util/littleendian.h"

namespace rokkel::fuzz {

// The inputs of the DBC targets: one byte that picks the kinds of the first fields, then the file's bytes.
// Field f takes the two bits (f % 4) of that byte: ftInteger, ftString, ftFloat, or a hex ftInteger
// (f % 8 < 4) / a kind the program does not know (otherwise). Later fields keep the defaults.
inline std::filesystem::path definitionFileFor(std::uint8_t layout, const std::string& dbc) {
    std::uint32_t fields = dbc.size() >= 12 ? readLittleEndian32(dbc.data() + 8) : 0;
    if (fields > 32) fields = 32;
    std::string kinds = "[Field kind]\n", hex = "[Field hex]\n";
    for (std::uint32_t f = 0; f < fields; ++f) {
        const std::string key = "Field " + std::to_string(f) + "=";
        switch ((layout >> (2 * (f % 4))) & 3) {
            case 0: kinds += key + "ftInteger\n"; break;
            case 1: kinds += key + "ftString\n"; break;
            case 2: kinds += key + "ftFloat\n"; break;
            default:
                if (f % 8 < 4) {
                    kinds += key + "ftInteger\n";
                    hex += key + "1\n";
                } else {
                    kinds += key + "ftByte\n";
                }
        }
    }
    return writeScratchFile("input.ini", kinds + hex);
}

}  // namespace rokkel::fuzz
