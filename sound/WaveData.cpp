/*
 * Walks the chunks of a RIFF file and hands out pointers into the resource's own bytes, so the
 * results last only as long as those bytes do. The parse checks the file header first, then steps
 * from chunk to chunk until it has everything the caller asked for. The format record's accessors
 * decode their fields on each call and give 0 for a field that lies beyond the record's size.
 */
#include "sound/WaveData.h"

#include <cstring>

namespace {

constexpr std::uint32_t kChunksStart = 12;
constexpr std::uint32_t kChunkHeaderSize = 8;
// The basic wave format record: tag, channels, rate, bytes per second, block alignment.
constexpr std::uint32_t kBasicFormatSize = 14;

// Built byte by byte, low byte first, so neither alignment nor the machine's byte order matters:
// 0x44 0xAC gives 0xAC44, or 44100. The caller makes sure the bytes are there.
std::uint16_t readU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t readU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool hasTag(const std::uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

} // namespace

std::uint16_t WaveFormatRecord::formatTag() const
{
    return size >= 2 ? readU16(bytes) : 0;
}

std::uint16_t WaveFormatRecord::channels() const
{
    return size >= 4 ? readU16(bytes + 2) : 0;
}

std::uint32_t WaveFormatRecord::samplesPerSecond() const
{
    return size >= 8 ? readU32(bytes + 4) : 0;
}

std::uint32_t WaveFormatRecord::averageBytesPerSecond() const
{
    return size >= 12 ? readU32(bytes + 8) : 0;
}

std::uint16_t WaveFormatRecord::blockAlign() const
{
    return size >= 14 ? readU16(bytes + 12) : 0;
}

std::uint16_t WaveFormatRecord::bitsPerSample() const
{
    return size >= 16 ? readU16(bytes + 14) : 0;
}

bool parseWave(ResourceBytes resource, WaveFormatRecord* format, const std::uint8_t** data,
               std::uint32_t* size)
{
    if (format != nullptr) {
        *format = {};
    }
    if (data != nullptr) {
        *data = nullptr;
    }
    if (size != nullptr) {
        *size = 0;
    }
    const std::uint8_t* bytes = resource.data;
    if (bytes == nullptr || resource.size < kChunksStart) {
        return false;
    }
    if (!hasTag(bytes, "RIFF") || !hasTag(bytes + 8, "WAVE")) {
        return false;
    }
    // The chunks end where the RIFF length says, but never beyond the bytes that are there.
    // Offsets are 64-bit so that a lying length cannot wrap them around.
    const std::uint64_t real = resource.size;
    // The stored length does not count the tag and the length field themselves, hence the 8: a
    // stored 36 means the file ends at byte 44.
    std::uint64_t end = 8 + static_cast<std::uint64_t>(readU32(bytes + 4));
    if (end > real) {
        end = real;
    }
    const bool wantFormat = format != nullptr;
    const bool wantData = data != nullptr || size != nullptr;
    bool formatFound = false;
    bool dataFound = false;
    std::uint64_t offset = kChunksStart;
    while (offset < end) {
        // Without this check, reading the tag and length of a header that is cut short would run
        // past the resource.
        if (offset + kChunkHeaderSize > real) {
            return false;
        }
        const std::uint8_t* chunk = bytes + offset;
        const std::uint32_t length = readU32(chunk + 4);
        const std::uint64_t dataOffset = offset + kChunkHeaderSize;
        // Matters only for a chunk that is wanted. An unwanted one that runs over moves the offset
        // past the end, and the loop stops there.
        const bool fits = dataOffset + length <= real;
        // The first chunk of a kind counts; a repeated one is stepped over like an unknown chunk.
        if (hasTag(chunk, "fmt ") && wantFormat && !formatFound) {
            if (length < kBasicFormatSize || !fits) {
                return false;
            }
            *format = {bytes + dataOffset, length};
            formatFound = true;
            if (!wantData || dataFound) {
                return true;
            }
        } else if (hasTag(chunk, "data") && wantData && !dataFound) {
            if (!fits) {
                return false;
            }
            if (data != nullptr) {
                *data = bytes + dataOffset;
            }
            if (size != nullptr) {
                *size = length;
            }
            dataFound = true;
            if (!wantFormat || formatFound) {
                return true;
            }
        }
        // Chunks start at even offsets, so an odd length has one padding byte: 5 bytes of data at
        // offset 20 put the next chunk at 26.
        offset = dataOffset + length + (length & 1u);
    }
    // Reached when a wanted chunk is missing, and also when every output is null. An output found
    // before a failure stays filled, so callers must go by the return value.
    return false;
}

bool findWaveResource(int id, WaveFormatRecord* format, const std::uint8_t** data,
                      std::uint32_t* size)
{
    // A missing resource parses as no bytes at all, which clears the outputs and fails.
    const std::optional<ResourceBytes> resource = findResource(ResourceType::Wave, id);
    return parseWave(resource.value_or(ResourceBytes{}), format, data, size);
}
