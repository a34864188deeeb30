// The score form as the server reads it: any body, with the build's field key.
#include "online/ScoreFormReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr FieldKey kKey = *parseFieldKey("4B656C7661726131");
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const FormReading reading = readFormBody(body, kKey);
    // A refused form keeps nothing of what it carried, the password least of all.
    if (reading.fault != FormFault::None &&
        (!reading.form.password.empty() || !reading.form.login.empty())) {
        __builtin_trap();
    }
    // Every field decodes back to the bytes that were encoded.
    if (decodeField(encodeField(body, kKey), kKey) != body) {
        __builtin_trap();
    }
    return 0;
}
