/*
 * Fills a byte cursor from an embedded resource, a caller's block or a whole file, then serves
 * bytes, 16-bit words and text matches from it. All sources end in the same data and size fields,
 * so the readers need not know which was opened; ownedBlock_ holds memory only for a file copy. A
 * byte, skip or word read that runs out sets atEnd, which stays set until a rewind or another
 * successful open, while matchText just answers false.
 */
#include "gfx/ResourceStream.h"

#include "base/TextReader.h"
#include "gfx/EmbeddedResources.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {

// A name made only of decimal digits names an embedded resource by its id.
bool parseResourceId(const std::string& name, int& id)
{
    unsigned value = 0;
    if (!parseDecimal(std::string_view(name), value) ||
        value > static_cast<unsigned>(std::numeric_limits<int>::max())) {
        // Ids are ints, so a number above 2147483647 is refused and open tries the name as a file
        // instead.
        return false;
    }
    id = static_cast<int>(value);
    return true;
}

} // namespace

ResourceStream::~ResourceStream()
{
    freeBlock();
}

bool ResourceStream::open(const std::string& name)
{
    int id = 0;
    if (parseResourceId(name, id)) {
        if (const auto resource = findResource(ResourceType::RawData, id)) {
            if (resource->data == nullptr) {
                return false;
            }
            // Embedded bytes stay valid and unchanged for the whole run: read them in place.
            openBytes(resource->data, resource->size);
            return true;
        }
    }

    std::error_code error;
    const std::filesystem::path path(name);
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    // Cursor and size are 32-bit, so a larger file cannot be addressed.
    if (error || fileSize == 0 || fileSize > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    const auto length = static_cast<std::uint32_t>(fileSize);
    auto block = std::make_unique<std::uint8_t[]>(length);
    const std::size_t got = std::fread(block.get(), 1, length, file);
    const bool closed = std::fclose(file) == 0;
    if (got != length || !closed) {
        return false;
    }

    // The old block is given up only once the new one is complete: a file that fails to open or
    // read leaves the stream as it was.
    freeBlock();
    ownedBlock_ = std::move(block);
    data = ownedBlock_.get();
    size = length;
    borrowed = false;
    rewind();
    return true;
}

bool ResourceStream::open(int resourceId)
{
    // Going through the text form keeps the file fallback: an id with no embedded resource, say
    // 256, is tried as a file named "256".
    return open(std::to_string(resourceId));
}

void ResourceStream::openBytes(const std::uint8_t* bytes, std::uint32_t length)
{
    // The old file copy is freed first, so bytes must not point into it.
    freeBlock();
    data = bytes;
    size = bytes != nullptr ? length : 0;
    borrowed = true;
    rewind();
}

void ResourceStream::rewind()
{
    cursor = 0;
    atEnd = size == 0;
}

const std::uint8_t* ResourceStream::cursorPointer() const
{
    if (data == nullptr) {
        return nullptr;
    }
    return data + (cursor < size ? cursor : size);
}

std::uint32_t ResourceStream::bytesLeft() const
{
    return cursor < size ? size - cursor : 0;
}

std::uint8_t ResourceStream::readByte()
{
    // Kept on purpose: the block's last byte is never returned by this read.
    if (size == 0 || cursor >= size - 1) {
        atEnd = true;
        return 0;
    }
    return data[cursor++];
}

void ResourceStream::skip(std::uint32_t count)
{
    if (count == 0) {
        return;
    }
    if (size == 0 || cursor >= size - 1) {
        atEnd = true;
        return;
    }
    // With size 10 and cursor 4 the room is 5: skipping 5 lands on 9 with atEnd unchanged,
    // skipping 6 also lands on 9 but sets atEnd.
    const std::uint32_t room = size - 1 - cursor;
    if (count > room) {
        cursor = size - 1;
        atEnd = true;
        return;
    }
    cursor += count;
}

std::uint16_t ResourceStream::readU16()
{
    if (bytesLeft() < 2) {
        atEnd = true;
        return 0;
    }
    // High byte first: 0x01 0x02 gives 258. Unlike readByte, this can consume the block's last
    // byte.
    const auto value = static_cast<std::uint16_t>(data[cursor] << 8 | data[cursor + 1]);
    cursor += 2;
    return value;
}

bool ResourceStream::matchText(const char* text)
{
    const std::size_t length = std::strlen(text) + 1;
    // The length test comes first so that memcmp stays inside the block and is not reached without
    // one.
    if (bytesLeft() < length || std::memcmp(data + cursor, text, length) != 0) {
        return false;
    }
    cursor += static_cast<std::uint32_t>(length);
    return true;
}

void ResourceStream::freeBlock()
{
    ownedBlock_.reset();
    data = nullptr;
    size = 0;
    cursor = 0;
    atEnd = true;
    borrowed = true;
}
