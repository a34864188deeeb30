#include "display/FrameBuffer.h"

FrameBuffer::FrameBuffer()
    : requested_(&own_)
{
}

bool FrameBuffer::applyPalette()
{
    if (requested_ == current_) {
        return false;
    }
    current_ = requested_;
    shown_ = *requested_;
    rebuild();
    return true;
}

void FrameBuffer::rebuild()
{
    // A rebuilt buffer starts with every pixel 0; the picture returns with the next drawn tick.
    memory_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    adopt(memory_.data(), kWidth, kHeight);
}
