#pragma once
// Reading the wave resources the program carries: a RIFF file of form WAVE whose "fmt "
// record and "data" samples are used in place, inside the resource, without a copy.

#include "gfx/EmbeddedResources.h"

#include <cstdint>

// The wave format record, read in place. The basic record has 14 bytes; the bits per sample
// follow only in longer records, and read as 0 when the record has none.
struct WaveFormatRecord
{
    const std::uint8_t* bytes = nullptr;
    std::uint32_t size = 0;

    static constexpr std::uint16_t kPcm = 1;

    std::uint16_t formatTag() const;
    std::uint16_t channels() const;
    std::uint32_t samplesPerSecond() const;
    std::uint32_t averageBytesPerSecond() const;
    std::uint16_t blockAlign() const;
    std::uint16_t bitsPerSample() const;
};

// Finds the "fmt " record and the "data" samples of a RIFF WAVE resource. Each output may be
// null; the others are cleared first and filled as their chunks are found, in any order.
// Chunks past the RIFF length are never read, and a length that runs past the resource's
// real bytes makes the parse fail instead of reading beyond them.
bool parseWave(ResourceBytes resource, WaveFormatRecord* format, const std::uint8_t** data,
               std::uint32_t* size);

// Finds the program's wave resource with this id and parses it; false when there is none
// or it does not parse.
bool findWaveResource(int id, WaveFormatRecord* format, const std::uint8_t** data,
                      std::uint32_t* size);
