/*
 * Builds a complete truecolour PNG in memory and writes it out in one go. Each pixel index is
 * looked up in the current palette to make raw rows, the rows are wrapped in a zlib stream, and
 * that stream is the body of a single IDAT chunk between IHDR and IEND. The helpers append to byte
 * vectors, so the order of calls is the order of bytes in the file.
 */
#include "display/PngWriter.h"

#include "base/Crc32.h"
#include "display/FrameBuffer.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

std::uint32_t crc32(const std::uint8_t* data, std::size_t length)
{
    return ~updateCrc32(~0u, data, length);
}

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void putChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& body)
{
    putBig32(out, static_cast<std::uint32_t>(body.size()));
    // The checksum covers the type and the body but not the length, so these two are joined first.
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBig32(out, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, because even empty data needs one block marked as last.
    do {
        // A stored block holds its length in 16 bits. A 320 x 400 picture has 400 * 961 = 384400
        // raw bytes, so it takes five full blocks and a last one of 56725.
        const std::size_t length = std::min<std::size_t>(65535, data.size() - offset);
        const bool last = offset + length == data.size();
        out.push_back(last ? 1 : 0);
        // The length and its complement go low byte first, unlike the big-endian numbers of PNG
        // and the checksum below.
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < data.size());
    // Adler-32 over the uncompressed data, which closes a zlib stream.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    putBig32(out, (b << 16) | a);
    return out;
}

} // namespace

bool writeFrameBufferPng(const FrameBuffer& frame, const std::string& path)
{
    const Palette* palette = frame.currentPalette();
    if (frame.pixels == nullptr || palette == nullptr) {
        return false;
    }
    const auto width = static_cast<std::uint32_t>(frame.width);
    const auto height = static_cast<std::uint32_t>(frame.height);
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
    for (std::uint32_t y = 0; y < height; ++y) {
        // Every row starts with its filter type; 0 means the bytes are stored unfiltered.
        raw.push_back(0);
        for (std::uint32_t x = 0; x < width; ++x) {
            const PaletteEntry& colour = palette->entry(frame.pixels[y * width + x]);
            raw.push_back(colour.red);
            raw.push_back(colour.green);
            raw.push_back(colour.blue);
        }
    }
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBig32(header, width);
    putBig32(header, height);
    // 8 bits per channel, colour type 2 for RGB, then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibStored(raw));
    putChunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}
