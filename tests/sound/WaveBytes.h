#pragma once
// Small RIFF WAVE files built byte by byte for the sound tests, so that each case shows the
// layout it is about.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace wavebytes {

using Bytes = std::vector<std::uint8_t>;

inline void appendU32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

inline void appendU16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendTag(Bytes& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// A chunk as it is stored: tag, length, bytes, and the pad byte after an odd length.
// A declared length other than the real one makes a chunk that lies about its size.
inline Bytes chunk(const char* tag, const Bytes& body, std::int64_t declared = -1)
{
    Bytes out;
    appendTag(out, tag);
    appendU32(out, declared < 0 ? static_cast<std::uint32_t>(body.size())
                                : static_cast<std::uint32_t>(declared));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) {
        out.push_back(0);
    }
    return out;
}

// The format record: PCM, mono, 8 bits, cut to recordSize bytes (16 is the usual record).
inline Bytes fmtRecord(std::uint32_t rate, std::uint32_t recordSize = 16)
{
    Bytes out;
    appendU16(out, 1);
    appendU16(out, 1);
    appendU32(out, rate);
    appendU32(out, rate);
    appendU16(out, 1);
    appendU16(out, 8);
    out.resize(recordSize, 0);
    return out;
}

inline Bytes fmtChunk(std::uint32_t rate, std::uint32_t recordSize = 16)
{
    return chunk("fmt ", fmtRecord(rate, recordSize));
}

inline Bytes dataChunk(const Bytes& samples)
{
    return chunk("data", samples);
}

// "RIFF", the length of what follows (or a declared one), "WAVE", then the chunks.
inline Bytes riff(std::initializer_list<Bytes> chunks, std::int64_t declaredLength = -1,
                  const char* form = "WAVE", const char* magic = "RIFF")
{
    Bytes body;
    appendTag(body, form);
    for (const Bytes& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    Bytes out;
    appendTag(out, magic);
    appendU32(out, declaredLength < 0 ? static_cast<std::uint32_t>(body.size())
                                      : static_cast<std::uint32_t>(declaredLength));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A playable mono 8-bit sound of n samples at this rate.
inline Bytes shortWave(std::uint32_t rate = 6000, std::size_t n = 600)
{
    Bytes samples(n, 128);
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] = static_cast<std::uint8_t>(i % 16 < 8 ? 64 : 192);
    }
    return riff({fmtChunk(rate), dataChunk(samples)});
}

} // namespace wavebytes
