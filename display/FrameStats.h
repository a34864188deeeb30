#pragma once
// Counts the frames a window puts on screen and samples the process's processor time, for
// the window benchmark: when the first frame was shown, and frames and processor time once
// the start-up is over and again at the end. The program entry owns it when asked for it.

#include <chrono>
#include <cstdint>
#include <string>

class FrameStats
{
public:
    // The figures of the steady state start this long after the first frame.
    explicit FrameStats(std::chrono::milliseconds warmUp = std::chrono::milliseconds(2000));

    void framePresented();
    std::uint64_t frames() const { return frames_; }

    // Key-value lines: first_frame_ns (on the monotonic clock), then frames, cpu_us and
    // time_ns at the end of the warm-up and at the end, and the peak resident size.
    bool write(const std::string& path) const;

private:
    struct Sample
    {
        std::uint64_t frames = 0;
        std::int64_t cpuUs = 0;
        std::int64_t timeNs = 0;
    };
    Sample sample() const;

    std::chrono::milliseconds warmUp_;
    std::uint64_t frames_ = 0;
    std::int64_t firstFrameNs_ = -1;
    bool warm_ = false;
    Sample warmSample_;
};
