#pragma once
// 256 logical colours, of which the first 236 are drawn with; loaded from the colour table
// of a bitmap resource that serves only as a palette carrier.

#include <array>
#include <cstdint>

struct PaletteEntry
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
};

class Palette
{
public:
    static constexpr int kEntryCount = 256;
    static constexpr int kUsedColours = 236;
    static constexpr std::uint8_t kNoCollapse = 4;

    // A gradient from white to black over the 236 colours in use.
    Palette();

    // Spreads count entries from first evenly between two colours; a negative count counts
    // the other way round in size only, and at most 256 entries are set.
    void setGradient(int first, int count, PaletteEntry start, PaletteEntry end);
    // Copies the first 236 colours of an embedded bitmap's colour table. Returns 0, with the
    // colours unchanged, when the resource is missing or is not a readable 8-bit bitmap.
    int loadFromBitmap(int resourceId);
    // The same for bitmap bytes already in memory.
    int loadFromBitmapBytes(const std::uint8_t* bytes, std::uint32_t size);

    const std::array<PaletteEntry, kEntryCount>& entries() const { return entries_; }
    const PaletteEntry& entry(int index) const { return entries_[static_cast<unsigned>(index)]; }

private:
    std::array<PaletteEntry, kEntryCount> entries_{};
};
