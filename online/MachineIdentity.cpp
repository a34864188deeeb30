/*
 * Turns raw facts about a computer into the values a score submission carries: identifier text,
 * system line and program file checksum. A kernel release and an architecture name are first
 * reduced to a SystemVersion and a ProcessorType, which describeSystem then joins into one line.
 * The checksum is built block by block, with the running sum handed from one call to the next.
 * Nothing is kept between calls, so each result depends on the arguments alone, or on the file for
 * the checksum.
 */
#include "online/MachineIdentity.h"

#include "base/Crc32.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Reads a run of decimal digits at the front of text and moves past it.
std::uint32_t takeNumber(std::string_view& text)
{
    // Without a leading digit the result is 0 and text stays as it was; "6.1.0" gives 6 and leaves
    // ".1.0".
    std::uint32_t value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        value = value * 10 + static_cast<std::uint32_t>(text.front() - '0');
        text.remove_prefix(1);
    }
    return value;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the length of text, so a text shorter than the prefix compares unequal
    // instead of reading past its end.
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

std::string computerIdText(const ComputerId& id)
{
    // The three numbers are little-endian, so their digits run from the last byte to the
    // first; the eight single bytes are written as they lie.
    constexpr int kOrder[] = {3, 2, 1, 0, -1, 5, 4, -1, 7, 6, -1, 8, 9, -1, 10, 11, 12, 13, 14, 15};
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (const int index : kOrder) {
        if (index < 0) {
            text += '-';
            continue;
        }
        // High half first: the byte 4F becomes '4' and then 'F'.
        text += kHexDigits[id[static_cast<std::size_t>(index)] >> 4];
        text += kHexDigits[id[static_cast<std::size_t>(index)] & 0x0F];
    }
    return text;
}

std::string describeSystem(const SystemVersion& version, ProcessorType processor)
{
    // Each format must take the same three unsigned numbers in the same order, because the one
    // snprintf call below serves them all.
    const char* format = nullptr;
    switch (processor) {
    case ProcessorType::Intel386:
        format = "CPU INTEL 386 Ver %u.%u Build %u";
        break;
    case ProcessorType::Intel486:
        format = "CPU INTEL 486 Ver %u.%u Build %u";
        break;
    case ProcessorType::Pentium:
        format = "CPU INTEL PENTIUM Ver %u.%u Build %u";
        break;
    case ProcessorType::MipsR4000:
        format = "CPU MIPS R4000 Ver %u.%u Build %u";
        break;
    case ProcessorType::Alpha21064:
        format = "CPU ALPHA 21064 Ver %u.%u Build %u";
        break;
    default:
        format = "CPU UNKNOWN Ver %u.%u Build %u";
        break;
    }
    // Three ten-digit numbers in the longest format, the Pentium one, make 60 characters, so the
    // text fits with its terminator.
    char text[96];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(version.major),
                  static_cast<unsigned>(version.minor), static_cast<unsigned>(version.build));
    return text;
}

SystemVersion parseKernelRelease(std::string_view release)
{
    SystemVersion version;
    version.major = takeNumber(release);
    // A part is read only directly after a dot: "5.10-rc1" gives 5 and 10, then stops at the
    // hyphen and leaves build at 0.
    if (startsWith(release, ".")) {
        release.remove_prefix(1);
        version.minor = takeNumber(release);
        if (startsWith(release, ".")) {
            release.remove_prefix(1);
            version.build = takeNumber(release);
        }
    }
    return version;
}

ProcessorType processorTypeForArchitecture(std::string_view machine)
{
    // The length is tested before the characters are indexed; the last alternative accepts i386 to
    // i686.
    const bool x86 = machine == "x86_64" || machine == "amd64" || machine == "x86" ||
                     machine == "i86pc" ||
                     (machine.size() == 4 && machine[0] == 'i' && machine[1] >= '3' &&
                      machine[1] <= '6' && machine.substr(2) == "86");
    if (x86) {
        return ProcessorType::Pentium;
    }
    if (startsWith(machine, "mips")) {
        return ProcessorType::MipsR4000;
    }
    if (startsWith(machine, "alpha")) {
        return ProcessorType::Alpha21064;
    }
    return ProcessorType::Unknown;
}

std::uint32_t updateProgramCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
    return updateCrc32(crc, data, size);
}

ProgramFileSum programFileCrc(const std::string& path)
{
    ProgramFileSum sum;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        return sum;
    }
    // Read in blocks: the same sum as one byte at a time, without a call per byte.
    std::vector<std::uint8_t> block(std::size_t{64} * 1024);
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got == 0) {
            break;
        }
        // The sum so far goes back in as the starting register, so the block size has no effect on
        // the result.
        sum.crc = updateProgramCrc(sum.crc, block.data(), got);
        sum.length += static_cast<std::uint32_t>(got);
    }
    return sum;
}
