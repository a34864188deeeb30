#pragma once
// What a score submission tells the server about the computer that sends it: the game
// number, a machine identifier made once per computer, a one-line description of the system,
// a speed count and a checksum of the program file. The program entry owns the one
// MachineIdentity; the rest is computed afresh for every submission.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Laid out as a GUID in memory: a 32-bit and two 16-bit numbers in little-endian order, then
// eight single bytes.
using ComputerId = std::array<std::uint8_t, 16>;

constexpr std::int32_t kGameId = 17;

struct MachineIdentity
{
    std::int32_t gameId = 0;
    // All zero until it has been read from the store or made, and for a run whose store
    // cannot be written.
    ComputerId computerId{};
};

// The standard text of a GUID, upper case, without braces: 36 characters.
std::string computerIdText(const ComputerId& id);

enum class ProcessorType : std::int32_t
{
    Unknown = 0,
    Intel386 = 386,
    Intel486 = 486,
    Pentium = 586,
    MipsR4000 = 4000,
    Alpha21064 = 21064
};

struct SystemVersion
{
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
};

// "CPU INTEL PENTIUM Ver 4.0 Build 1381" and its five siblings.
std::string describeSystem(const SystemVersion& version, ProcessorType processor);

// A kernel release such as "6.1.0-18-amd64": major, minor and the third number as build;
// a part that is missing or not a number reads as 0.
SystemVersion parseKernelRelease(std::string_view release);

// Every x86 is reported as a Pentium, as the server has always seen them.
ProcessorType processorTypeForArchitecture(std::string_view machine);

// The number of reads of a whole-seconds clock that the computer manages in about two
// seconds: first wait for the clock to pass the next full second, then count. A busy loop
// that takes three to four seconds of real time.
template <class WholeSecondsClock> std::int32_t measureSpeed(WholeSecondsClock&& now)
{
    const auto start = now();
    while (!(now() > start + 1)) {
    }
    const auto countStart = now();
    std::int32_t count = 0;
    while (!(now() > countStart + 1)) {
        if (count < INT32_MAX) {
            ++count;
        }
    }
    return count;
}

// CRC-32 of the reflected polynomial EDB88320 with a register that starts at 0 and is not
// complemented at the end, so "123456789" sums to 2DFD2D88 and nothing sums to 0.
std::uint32_t updateProgramCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

struct ProgramFileSum
{
    std::uint32_t crc = 0;
    std::uint32_t length = 0; // wraps at 32 bits
};

// The sum over every byte of the file as it lies on disk; a file that cannot be opened
// gives 0 and 0.
ProgramFileSum programFileCrc(const std::string& path);
