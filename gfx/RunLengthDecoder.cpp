#include "gfx/RunLengthDecoder.h"

#include "gfx/Bitmap.h"

#include <algorithm>
#include <cstring>

// Damaged codes never reach outside either buffer: a run that would pass the end of the frame
// is cut there, and when the codes end before the frame is full the pixels still missing
// stay kTransparentIndex, so a cut picture shows what it has and is see-through below.
std::uint32_t RunLengthDecoder::decode(const std::uint8_t* source, std::uint32_t available,
                                       std::int32_t outputSize)
{
    const std::int32_t n = std::max(outputSize, 0);
    output_.assign(static_cast<std::size_t>(n), kTransparentIndex);
    if (source == nullptr || available == 0) {
        return 0;
    }
    const std::uint8_t escape = source[0];
    std::uint32_t j = 1;
    if (n == 0) {
        return j;
    }

    std::uint8_t* out = output_.data();
    std::int32_t i = 0;
    while (i < n && j < available) {
        const std::uint8_t b = source[j];
        if (b != escape) {
            out[i++] = b;
            ++j;
            continue;
        }
        if (available - j < 3) {
            // The codes end inside a run.
            j = available;
            break;
        }
        const std::uint8_t value = source[j + 1];
        const std::int32_t count = std::min<std::int32_t>(source[j + 2], n - i);
        // Most runs are short: one fixed 16-byte store is cheaper than a memset of any length.
        // What it writes past the run is written again by the codes that follow.
        if (count <= 16 && n - i >= 16) {
            std::memset(out + i, value, 16);
        } else {
            std::memset(out + i, value, static_cast<std::size_t>(count));
        }
        i += count;
        j += 3;
    }
    if (i < n) {
        std::memset(out + i, kTransparentIndex, static_cast<std::size_t>(n - i));
    }
    return j;
}
