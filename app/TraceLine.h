#pragma once
// One line of a run's trace: the state of the game after a tick's main-loop steps.

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>

class GameDriver;
struct GameContext;

// "tick phase frozen score lives b row ix iy hit home msg houses actors sounds"
std::string traceLine(std::uint32_t tick, GameDriver& driver, const GameContext& context,
                      const std::string& sounds);

// Where a run writes its trace: nowhere (no path), standard output ("-") or a file.
class TraceOutput
{
public:
    // False when the file cannot be opened for writing.
    bool open(const std::string& path, std::ostream& standardOutput);
    bool enabled() const { return stream_ != nullptr; }
    // Null when disabled.
    std::ostream* stream() const { return stream_; }
    void write(const std::string& line) { *stream_ << line << '\n'; }
    // Flushes what was written; false when any of it could not be written.
    bool good() const { return stream_ == nullptr || static_cast<bool>(stream_->flush()); }

private:
    std::ofstream file_;
    std::ostream* stream_ = nullptr;
};
