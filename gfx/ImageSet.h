#pragma once
// The ordered frames decoded from one image resource, with one current frame. The set owns
// its bitmaps; sprites and displays only point to them.

#include "gfx/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ResourceStream;

class ImageSet
{
public:
    ImageSet() = default;
    ImageSet(const ImageSet&) = delete;
    ImageSet& operator=(const ImageSet&) = delete;
    // The frames move with their selection; the set moved from is left empty.
    ImageSet(ImageSet&& other) noexcept;
    ImageSet& operator=(ImageSet&& other) noexcept;
    ~ImageSet();

    void clear();
    // Takes ownership, puts the bitmap after the last frame and selects it.
    void append(std::unique_ptr<Bitmap> bitmap);
    // n is taken modulo 65536; an index past the last frame selects frame 0.
    void select(int n);
    Bitmap* frame(int n);
    int count() const { return static_cast<int>(frames_.size()); }
    Bitmap* current() const { return current_; }
    int currentIndex() const { return currentIndex_; }

    void drawCurrent(Surface& target, int x, int y) const;
    void drawFrame(Surface& target, int x, int y, int n);

    // Replaces the frames by those of the named image resource (a numeric id of an embedded
    // resource, else a file path). False, with the frames kept, when it cannot be opened.
    bool loadResource(const std::string& name);
    bool loadResource(int resourceId);
    // Replaces the frames by those of the image resource at the stream's cursor.
    void loadFrom(ResourceStream& stream);

private:
    std::vector<std::unique_ptr<Bitmap>> frames_;
    Bitmap* current_ = nullptr;
    int currentIndex_ = 0;
};
