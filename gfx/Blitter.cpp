#include "gfx/Blitter.h"

#include "gfx/Bitmap.h"
#include "gfx/Surface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

#if defined(__GNUC__)
// Fixed-width windows of pixels, as the compiler's vector types: the keyed copy of a window
// is a compare and a blend, with no branch.
using Pixels8 = std::uint8_t __attribute__((vector_size(8)));
using Pixels16 = std::uint8_t __attribute__((vector_size(16)));
using Pixels32 = std::uint8_t __attribute__((vector_size(32)));

// Reads a window of source and target pixels and leaves the keyed result in place of the
// target window; vectors stay inside the function, so no vector crosses a call.
template <class Window> struct KeyedWindow
{
    Window result;

    KeyedWindow(const std::uint8_t* from, const std::uint8_t* to)
    {
        Window source;
        std::memcpy(&source, from, sizeof(Window));
        std::memcpy(&result, to, sizeof(Window));
        const Window key = Window{} + kTransparentIndex;
        const auto keep = reinterpret_cast<Window>(source == key);
        result = (result & keep) | (source & ~keep);
    }
    void store(std::uint8_t* to) const { std::memcpy(to, &result, sizeof(Window)); }
};

// A row of at least one window is covered by whole windows, the last one moved back to end
// at the row's end. The overlap is copied twice, which changes nothing: an opaque pixel gets
// the same value again and a transparent one keeps the target's pixel. The last two windows
// are both read before either is written, so no read waits on the write it overlaps.
template <class Window>
inline void copyKeyedSpan(std::uint8_t* to, const std::uint8_t* from, std::int32_t count)
{
    constexpr auto width = static_cast<std::int32_t>(sizeof(Window));
    std::int32_t i = 0;
    for (; i + 2 * width <= count; i += width) {
        KeyedWindow<Window>(from + i, to + i).store(to + i);
    }
    const std::int32_t last = count - width;
    const KeyedWindow<Window> first(from + i, to + i);
    const KeyedWindow<Window> end(from + last, to + last);
    first.store(to + i);
    end.store(to + last);
}

inline void copyKeyedRow(std::uint8_t* to, const std::uint8_t* from, std::int32_t count)
{
    if (count >= 32) {
        copyKeyedSpan<Pixels32>(to, from, count);
    } else if (count >= 16) {
        copyKeyedSpan<Pixels16>(to, from, count);
    } else if (count >= 8) {
        copyKeyedSpan<Pixels8>(to, from, count);
    } else {
        for (std::int32_t i = 0; i < count; ++i) {
            to[i] = from[i] == kTransparentIndex ? to[i] : from[i];
        }
    }
}
#else
inline void copyKeyedRow(std::uint8_t* to, const std::uint8_t* from, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) {
        to[i] = from[i] == kTransparentIndex ? to[i] : from[i];
    }
}
#endif

// On x86-64 a second copy for AVX2 is picked at load time. The rows are walked inside it, so
// the choice is made once per blit, not once per row.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KEYED_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KEYED_ROW_CLONES
#endif

KEYED_ROW_CLONES void copyKeyedRows(std::uint8_t* to, std::int32_t toStride,
                                    const std::uint8_t* from, std::int32_t fromStride,
                                    std::int32_t count, std::int32_t rows)
{
    for (std::int32_t r = 0; r < rows; ++r) {
        copyKeyedRow(to, from, count);
        from += fromStride;
        to += toStride;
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
    std::int32_t c0 = x < 0 ? -x : 0;
    std::int32_t c1 = x + sw > tw ? tw - x : sw;
    std::int32_t r0 = y < 0 ? -y : 0;
    std::int32_t r1 = y + sh > th ? th - y : sh;
    // Outside its drawn box a bitmap with transparency has only transparent pixels, which
    // would be skipped one by one.
    if (source.hasTransparency) {
        c0 = std::max(c0, source.drawLeft);
        c1 = std::min(c1, source.drawRight);
        r0 = std::max(r0, source.drawTop);
        r1 = std::min(r1, source.drawBottom);
    }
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
        copyKeyedRows(to, 0, from, 0, rowBytes * rows, 1);
        return;
    }
    copyKeyedRows(to, tw, from, sw, rowBytes, rows);
}
