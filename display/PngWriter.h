#pragma once
// Writes the frame buffer through its palette as a PNG picture, for screenshots of scripted
// runs. Plain C++: uncompressed deflate blocks, so no library is needed.

#include <string>

class FrameBuffer;

// False when the file cannot be written or the buffer has no pixels yet.
bool writeFrameBufferPng(const FrameBuffer& frame, const std::string& path);
