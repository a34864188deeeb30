/*
 * Checks the values that describe a computer and the program file: identifier text, system line,
 * kernel version, processor type, speed count and file checksum. The text and mapping tests run
 * tables of input through functions that depend on their arguments. measureSpeed takes its clock
 * as a callable, so clocks that advance by being read make its count predictable. programFileCrc
 * reads real files, which the ProgramFile fixture writes and removes, and is held against a plain
 * sum computed here.
 */
#include "online/MachineIdentity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(ComputerIdText, WritesTheNumbersLittleEndianAndTheBytesAsTheyLie)
{
    ComputerId counting{};
    for (std::size_t i = 0; i < counting.size(); ++i) {
        // Byte i holds i, so the text shows where each byte went. The first four form one
        // little-endian number, 03020100, the next two pairs give 0504 and 0706, and the last
        // eight follow in order.
        counting[i] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(computerIdText(counting), "03020100-0504-0706-0809-0A0B0C0D0E0F");
    EXPECT_EQ(computerIdText(ComputerId{}), "00000000-0000-0000-0000-000000000000");
    ComputerId high{};
    high.fill(0xAB);
    EXPECT_EQ(computerIdText(high), "ABABABAB-ABAB-ABAB-ABAB-ABABABABABAB");
}

TEST(DescribeSystem, UsesTheFormatOfTheProcessor)
{
    struct Case
    {
        SystemVersion version;
        ProcessorType processor;
        const char* text;
    };
    // Numbers are written without padding, so minor 10 stays 10. A processor value without a name
    // becomes UNKNOWN. 4294967295 is the largest unsigned 32-bit number, which a signed format
    // would print as -1.
    const Case cases[] = {
        {{4, 0, 1381}, ProcessorType::Pentium, "CPU INTEL PENTIUM Ver 4.0 Build 1381"},
        {{4, 10, 0}, ProcessorType::Pentium, "CPU INTEL PENTIUM Ver 4.10 Build 0"},
        {{3, 51, 1057}, ProcessorType::Intel386, "CPU INTEL 386 Ver 3.51 Build 1057"},
        {{4, 0, 950}, ProcessorType::Intel486, "CPU INTEL 486 Ver 4.0 Build 950"},
        {{6, 1, 0}, ProcessorType::MipsR4000, "CPU MIPS R4000 Ver 6.1 Build 0"},
        {{5, 10, 7}, ProcessorType::Alpha21064, "CPU ALPHA 21064 Ver 5.10 Build 7"},
        {{6, 8, 12}, ProcessorType::Unknown, "CPU UNKNOWN Ver 6.8 Build 12"},
        {{4294967295u, 0, 4294967295u},
         static_cast<ProcessorType>(8664),
         "CPU UNKNOWN Ver 4294967295.0 Build 4294967295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(describeSystem(c.version, c.processor), c.text);
    }
}

TEST(ParseKernelRelease, TakesMajorMinorAndTheThirdNumber)
{
    struct Case
    {
        const char* release;
        SystemVersion version;
    };
    const Case cases[] = {
        {"6.1.0-18-amd64", {6, 1, 0}},
        {"5.15.153.1-microsoft-standard-WSL2", {5, 15, 153}},
        {"4.19.94", {4, 19, 94}},
        {"6.8", {6, 8, 0}},
        {"3", {3, 0, 0}},
        {"6.9-rc1", {6, 9, 0}},
        {"", {0, 0, 0}},
        {"linux", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        const SystemVersion v = parseKernelRelease(c.release);
        EXPECT_EQ(v.major, c.version.major);
        EXPECT_EQ(v.minor, c.version.minor);
        EXPECT_EQ(v.build, c.version.build);
    }
}

TEST(ProcessorTypeForArchitecture, MapsTheMachineNames)
{
    struct Case
    {
        const char* machine;
        ProcessorType type;
    };
    // i386 and i486 give Pentium too, not Intel386 or Intel486. The accepted names stop at i686,
    // so i786 is Unknown.
    const Case cases[] = {
        {"x86_64", ProcessorType::Pentium},   {"i386", ProcessorType::Pentium},
        {"i486", ProcessorType::Pentium},     {"i586", ProcessorType::Pentium},
        {"i686", ProcessorType::Pentium},     {"amd64", ProcessorType::Pentium},
        {"mips", ProcessorType::MipsR4000},   {"mips64", ProcessorType::MipsR4000},
        {"mipsel", ProcessorType::MipsR4000}, {"alpha", ProcessorType::Alpha21064},
        {"aarch64", ProcessorType::Unknown},  {"riscv64", ProcessorType::Unknown},
        {"i786", ProcessorType::Unknown},     {"", ProcessorType::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        EXPECT_EQ(processorTypeForArchitecture(c.machine), c.type);
    }
}

// A clock that shows whole seconds and moves on by one every readsPerSecond reads.
struct CountingClock
{
    std::int64_t firstSecond = 0;
    // Has to be above zero, because operator() divides by it.
    std::int64_t readsPerSecond = 1000;
    std::int64_t offset = 0; // reads already spent in the first second
    std::int64_t reads = 0;

    // The value comes from the reads made before this one. With offset 0 and 1000 reads per
    // second, reads 0 to 999 show firstSecond and read 1000 shows the next.
    std::int64_t operator()() { return firstSecond + (offset + reads++) / readsPerSecond; }
};

TEST(MeasureSpeed, CountsTheReadsOfTwoFullSeconds)
{
    struct Case
    {
        const char* name;
        CountingClock clock;
        std::int32_t count;
        // Reads made in the whole measurement. On the slow clock, read 4 is the first of s + 2,
        // read 5 starts the count and read 8 is the first of s + 4. Reads 6 and 7 lie between, so
        // the count is 2 after 9 reads.
        std::int64_t reads;
    };
    // From the start at second s the wait ends on the first read of s + 2; the count
    // starts on the next read and stops at the first read of s + 4.
    const Case cases[] = {
        {"start on a change of second", {100, 1000, 0, 0}, 1998, 4001},
        {"start late in a second", {100, 1000, 999, 0}, 1998, 3002},
        {"slow computer", {5, 2, 0, 0}, 2, 9},
    };
    // Taken by value, because measuring moves the clock's read counter and the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(measureSpeed(c.clock), c.count);
        EXPECT_EQ(c.clock.reads, c.reads);
    }
}

TEST(MeasureSpeed, EndsWhenTheClockJumps)
{
    std::int64_t reads = 0;
    // The clock shows 0, 1000, 2000, 3000. The awaited second itself never appears, so both waits
    // have to end on a later one as well; a test for equality would loop on.
    const auto jumping = [&reads] { return 1000 * reads++; };
    EXPECT_EQ(measureSpeed(jumping), 0);
    EXPECT_EQ(reads, 4);
}

// The sum as it is defined: one byte at a time, bit by bit, with no table.
std::uint32_t crcOneByteAtATime(const std::vector<std::uint8_t>& bytes)
{
    // The sum starts at 0 and is returned without inverting, so no bytes give 0.
    std::uint32_t crc = 0;
    for (const std::uint8_t b : bytes) {
        std::uint32_t c = (crc ^ b) & 0xFFu;
        for (int k = 0; k < 8; ++k) {
            // Eight rounds work out what a table would hold for this index: shift right by one,
            // and mix in the constant when the bit shifted out was 1.
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        crc = (crc >> 8) ^ c;
    }
    return crc;
}

class ProgramFile : public ::testing::Test
{
protected:
    ~ProgramFile() override { std::filesystem::remove(path_); }

    // Each call replaces the file's content. The stream is closed by the time the caller has the
    // path, so the bytes are written out when programFileCrc opens the file.
    std::string write(const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path_.string();
    }

private:
    // The random number keeps test processes that run at the same time from sharing a file.
    std::filesystem::path path_ =
        std::filesystem::temp_directory_path() /
        ("program-file-crc-" + std::to_string(std::random_device{}()) + ".bin");
};

TEST_F(ProgramFile, SumsTheCheckDigits)
{
    const std::string digits = "123456789";
    const ProgramFileSum sum = programFileCrc(write({digits.begin(), digits.end()}));
    // A fixed number pins the sum itself; comparing two calculations would not notice if both were
    // changed alike.
    EXPECT_EQ(sum.crc, 771566984u);
    EXPECT_EQ(sum.length, 9u);
}

TEST_F(ProgramFile, EmptyAndMissingFilesSumToZero)
{
    const ProgramFileSum empty = programFileCrc(write({}));
    EXPECT_EQ(empty.crc, 0u);
    EXPECT_EQ(empty.length, 0u);
    // A missing file gives the same answer as an empty one, so a caller cannot tell them apart by
    // the result.
    const ProgramFileSum missing = programFileCrc("/nonexistent/varnesk-rescue");
    EXPECT_EQ(missing.crc, 0u);
    EXPECT_EQ(missing.length, 0u);
}

TEST_F(ProgramFile, BlockReadingGivesTheByteAtATimeSum)
{
    // The fixed seed gives the same bytes on each run. 65535 and 65536 lie on both sides of a
    // power of two, and 200003 = 3 * 65536 + 3395 is not a multiple of it.
    std::mt19937 generator(7);
    for (const std::size_t size : {std::size_t{65535}, std::size_t{65536}, std::size_t{200003}}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> bytes(size);
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(generator());
        }
        const ProgramFileSum sum = programFileCrc(write(bytes));
        EXPECT_EQ(sum.crc, crcOneByteAtATime(bytes));
        EXPECT_EQ(sum.length, size);
    }
}

} // namespace
