#include "gfx/Blitter.h"

#include "gfx/Bitmap.h"
#include "gfx/Surface.h"

#include <cstdint>
#include <cstring>

namespace {

// Written as a select over the whole row, without a branch, so that the compiler turns it
// into vector compares and blends; on x86-64 a second copy for AVX2 is picked at load time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KEYED_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KEYED_ROW_CLONES
#endif

KEYED_ROW_CLONES void copyKeyedRow(std::uint8_t* __restrict to, const std::uint8_t* __restrict from,
                                   std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t v = from[i];
        to[i] = (v == kTransparentIndex) ? to[i] : v;
    }
}

} // namespace

void blit(Surface& target, const Bitmap& source, int x, int y)
{
    const std::int32_t sw = source.width;
    const std::int32_t sh = source.height;
    const std::int32_t tw = target.width;
    const std::int32_t th = target.height;
    if (target.pixels == nullptr || source.pixels == nullptr) {
        return;
    }
    if (y >= th || x >= tw || y + sh < 0 || x + sw < 0) {
        return;
    }

    // Clipping, once for the whole copy: the source columns [c0, c1) and rows [r0, r1).
    const std::int32_t c0 = x < 0 ? -x : 0;
    const std::int32_t c1 = x + sw > tw ? tw - x : sw;
    const std::int32_t r0 = y < 0 ? -y : 0;
    const std::int32_t r1 = y + sh > th ? th - y : sh;
    if (r0 >= r1 || c0 >= c1) {
        return;
    }

    const std::int32_t rowBytes = c1 - c0;
    const std::int32_t rows = r1 - r0;
    const std::uint8_t* from = source.pixels + static_cast<std::ptrdiff_t>(r0) * sw + c0;
    std::uint8_t* to = target.pixels + static_cast<std::ptrdiff_t>(y + r0) * tw + (x + c0);

    // Rows that lie back to back in both surfaces form one block.
    const bool contiguous = rowBytes == sw && sw == tw;
    if (!source.hasTransparency) {
        if (contiguous) {
            std::memcpy(to, from, static_cast<std::size_t>(rowBytes) * rows);
            return;
        }
        for (std::int32_t r = 0; r < rows; ++r) {
            std::memcpy(to, from, static_cast<std::size_t>(rowBytes));
            from += sw;
            to += tw;
        }
        return;
    }
    if (contiguous) {
        copyKeyedRow(to, from, rowBytes * rows);
        return;
    }
    for (std::int32_t r = 0; r < rows; ++r) {
        copyKeyedRow(to, from, rowBytes);
        from += sw;
        to += tw;
    }
}
