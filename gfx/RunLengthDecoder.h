#pragma once
// Decodes the run-length codes of one picture frame into a buffer of its pixel count.

#include <cstdint>
#include <vector>

class RunLengthDecoder
{
public:
    // Decodes codes from source (at most available bytes) into a new output of outputSize
    // bytes; returns the number of source bytes consumed, the escape byte included. A run
    // that passes the end of the output is cut there; pixels the codes do not reach are
    // kTransparentIndex.
    std::uint32_t decode(const std::uint8_t* source, std::uint32_t available,
                         std::int32_t outputSize);
    const std::uint8_t* output() const { return output_.data(); }
    std::int32_t outputSize() const { return static_cast<std::int32_t>(output_.size()); }

private:
    std::vector<std::uint8_t> output_;
};
