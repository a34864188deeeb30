/*
 * Runs a CRC one byte at a time through a table built at compile time. Passing the returned
 * register back in continues the sum over data that comes in pieces.
 */
#include "base/Crc32.h"

#include <array>

namespace {

constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr auto kCrcTable = makeCrcTable();

} // namespace

std::uint32_t updateCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        // The table entry does the work of eight single-bit steps at once.
        crc = (crc >> 8) ^ kCrcTable[(crc ^ data[i]) & 0xFFu];
    }
    return crc;
}
