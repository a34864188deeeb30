/*
 * Counts presented frames and takes two samples of the same counters, one at the end of the
 * warm-up and one when the figures are written, so that a reader can subtract the first from the
 * second. The warm sample stays zero if no frame arrives after the warm-up.
 */
#include "display/FrameStats.h"

#include <fstream>

#include <sys/resource.h>

namespace {

std::int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t microseconds(const timeval& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_usec;
}

} // namespace

FrameStats::FrameStats(std::chrono::milliseconds warmUp)
    : warmUp_(warmUp)
{
}

void FrameStats::framePresented()
{
    ++frames_;
    // A negative time means no frame yet; the first frame only starts the warm-up.
    if (firstFrameNs_ < 0) {
        firstFrameNs_ = monotonicNs();
        return;
    }
    // Checked only as a frame arrives: with 2000 ms and frames at 1990 and 2030, the sample is
    // taken at 2030 and counts that frame.
    if (!warm_ && monotonicNs() - firstFrameNs_ >=
                      std::chrono::duration_cast<std::chrono::nanoseconds>(warmUp_).count()) {
        warm_ = true;
        warmSample_ = sample();
    }
}

FrameStats::Sample FrameStats::sample() const
{
    // The whole process, every thread included: the threads a toolkit starts count too.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {frames_, microseconds(usage.ru_utime) + microseconds(usage.ru_stime), monotonicNs()};
}

bool FrameStats::write(const std::string& path) const
{
    std::ofstream out(path, std::ios::trunc);
    const Sample end = sample();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "first_frame_ns " << firstFrameNs_ << '\n'
        << "warm_frames " << warmSample_.frames << '\n'
        << "warm_cpu_us " << warmSample_.cpuUs << '\n'
        << "warm_time_ns " << warmSample_.timeNs << '\n'
        << "end_frames " << end.frames << '\n'
        << "end_cpu_us " << end.cpuUs << '\n'
        << "end_time_ns " << end.timeNs << '\n'
        << "max_rss_kb " << usage.ru_maxrss << '\n';
    // Closing flushes the buffered lines, so a failure there still turns the result false.
    out.close();
    return static_cast<bool>(out);
}
