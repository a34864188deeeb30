#pragma once
// The pictures, palette carriers and sounds that the program carries, built into the
// executable. Their bytes are read in place and stay valid for the whole run.

#include <cstdint>
#include <optional>

enum class ResourceType
{
    RawData,
    Wave,
    Bitmap
};

struct EmbeddedResource
{
    ResourceType type;
    int id;
    const unsigned char* data;
    std::uint32_t size;
};

struct ResourceBytes
{
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
};

// The table that the build writes from resources/.
extern const EmbeddedResource kEmbeddedResources[];
extern const int kEmbeddedResourceCount;

// Finds the resource of this type and numeric id, or nothing when the program has none.
std::optional<ResourceBytes> findResource(ResourceType type, int id);
