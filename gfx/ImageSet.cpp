#include "gfx/ImageSet.h"

#include "gfx/ResourceStream.h"

#include <cstdint>
#include <utility>

ImageSet::ImageSet(ImageSet&& other) noexcept
{
    *this = std::move(other);
}

ImageSet& ImageSet::operator=(ImageSet&& other) noexcept
{
    if (this != &other) {
        frames_ = std::move(other.frames_);
        current_ = other.current_;
        currentIndex_ = other.currentIndex_;
        other.clear();
    }
    return *this;
}

ImageSet::~ImageSet()
{
    clear();
}

void ImageSet::clear()
{
    frames_.clear();
    current_ = nullptr;
    currentIndex_ = 0;
}

void ImageSet::append(std::unique_ptr<Bitmap> bitmap)
{
    frames_.push_back(std::move(bitmap));
    select(count() - 1);
}

void ImageSet::select(int n)
{
    if (frames_.empty()) {
        return;
    }
    // The index is a 16-bit number: -1 is 65535 and 65538 is 2.
    int index = static_cast<std::uint16_t>(n);
    if (index >= count()) {
        index = 0;
    }
    currentIndex_ = index;
    current_ = frames_[static_cast<std::size_t>(index)].get();
}

Bitmap* ImageSet::frame(int n)
{
    select(n);
    return current_;
}

void ImageSet::drawCurrent(Surface& target, int x, int y) const
{
    if (current_ != nullptr) {
        current_->draw(target, x, y);
    }
}

void ImageSet::drawFrame(Surface& target, int x, int y, int n)
{
    select(n);
    drawCurrent(target, x, y);
}

bool ImageSet::loadResource(const std::string& name)
{
    ResourceStream stream;
    if (!stream.open(name)) {
        return false;
    }
    loadFrom(stream);
    return true;
}

bool ImageSet::loadResource(int resourceId)
{
    return loadResource(std::to_string(resourceId));
}

void ImageSet::loadFrom(ResourceStream& stream)
{
    clear();
    const std::uint16_t frameCount = stream.readU16();
    // A frame that cannot be decoded is kept as the 16 x 16 bitmap it was made as, so the set
    // always has as many frames as the resource names.
    for (std::uint16_t i = 0; i < frameCount; ++i) {
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->decode(stream);
        append(std::move(bitmap));
    }
}
