// Wave resources: the RIFF chunks are found in place, and every field of the format record
// is read as the sound output reads it.
#include "sound/WaveData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    std::vector<std::uint8_t> block(data, data + size);
    ResourceBytes resource{block.data(), static_cast<std::uint32_t>(block.size())};
    WaveFormatRecord format;
    const std::uint8_t* samples = nullptr;
    std::uint32_t length = 0;
    if (!parseWave(resource, &format, &samples, &length)) {
        return 0;
    }
    volatile std::uint32_t sum = format.formatTag() + format.channels() +
                                 format.samplesPerSecond() + format.averageBytesPerSecond() +
                                 format.blockAlign() + format.bitsPerSample();
    for (std::uint32_t i = 0; samples != nullptr && i < length; ++i) {
        sum = sum + samples[i];
    }
    return 0;
}
