#pragma once
// CRC-32 of the reflected polynomial EDB88320, one table for every user. The register is
// taken and returned as is: the PNG form complements it before and after, the program sum
// of the score form does not.

#include <cstddef>
#include <cstdint>

std::uint32_t updateCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size);
