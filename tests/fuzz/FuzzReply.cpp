// The score server's reply body, read for its two numbers.
#include "online/ScoreForm.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const ServerReply reply = parseReply(body);
    // Only a text that starts with a number is an answer; anything else leaves both at 0.
    if (!reply.answered && (reply.resultCode != 0 || reply.version != 0)) {
        __builtin_trap();
    }
    return 0;
}
