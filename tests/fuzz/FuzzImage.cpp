// Image resources: decoded into frames, each drawn onto a playfield-sized surface, also
// partly off its edges.
#include "gfx/Bitmap.h"
#include "gfx/ImageSet.h"
#include "gfx/ResourceStream.h"
#include "gfx/Surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    // An exact copy, so that reading one byte past the resource is a finding.
    std::vector<std::uint8_t> block(data, data + size);
    ResourceStream stream;
    stream.openBytes(block.data(), static_cast<std::uint32_t>(block.size()));
    ImageSet images;
    images.loadFrom(stream);

    std::vector<std::uint8_t> pixels(320 * 400);
    Surface target;
    target.adopt(pixels.data(), 320, 400);
    const int places[][2] = {{0, 0}, {-7, -5}, {300, 390}};
    for (int n = 0; n < images.count() && n < 64; ++n) {
        for (const auto& place : places) {
            images.drawFrame(target, place[0], place[1], n);
        }
    }
    return 0;
}
