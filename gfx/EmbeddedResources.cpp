/*
 * Searches the built-in table in order; the first entry matching both type and id wins, and its
 * bytes aren't copied.
 */
#include "gfx/EmbeddedResources.h"

std::optional<ResourceBytes> findResource(ResourceType type, int id)
{
    for (int i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& resource = kEmbeddedResources[i];
        if (resource.type == type && resource.id == id) {
            return ResourceBytes{resource.data, resource.size};
        }
    }
    return std::nullopt;
}
