#pragma once
// A read cursor over one block of bytes: an embedded resource, read in place, or a file
// copied into memory. Used as a short-lived local while a picture is loaded.

#include <cstdint>
#include <memory>
#include <string>

class ResourceStream
{
public:
    ResourceStream() = default;
    ResourceStream(const ResourceStream&) = delete;
    ResourceStream& operator=(const ResourceStream&) = delete;
    ~ResourceStream();

    // A decimal name is looked up among the embedded raw-data resources first; any other
    // name, or one that is not found there, is read as a file. False for a missing or empty
    // file.
    bool open(const std::string& name);
    bool open(int resourceId);
    // Makes a caller's block the stream's block, borrowed; used for data already in memory.
    void openBytes(const std::uint8_t* bytes, std::uint32_t length);

    void rewind();
    const std::uint8_t* cursorPointer() const;
    // Bytes from the cursor to the end of the block.
    std::uint32_t bytesLeft() const;
    // Never returns the block's last byte: at cursor >= size - 1 it sets atEnd, answers 0
    // and stays.
    std::uint8_t readByte();
    // Moves on as count calls of readByte would.
    void skip(std::uint32_t count);
    // Past the end of the block: 0, atEnd set, the cursor stays.
    std::uint16_t readU16();
    // Compares the text with its terminating zero; past the end of the block it is false.
    bool matchText(const char* text);

    bool atEnd = true;
    bool borrowed = true;
    std::uint32_t cursor = 0;
    std::uint32_t size = 0;
    const std::uint8_t* data = nullptr;

private:
    void freeBlock();

    std::unique_ptr<std::uint8_t[]> ownedBlock_;
};
