#pragma once
// The one reader of line-based text: key scripts, recorded demos, the numbers of the command
// line and the names of resources. Lines end at '\n' with any '\r' before it dropped; a line
// end at the very end closes the last line rather than opening an empty one. Fields are
// split at runs of spaces and tabs. Numbers are decimal digits only, with no sign.

#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

class LineReader
{
public:
    explicit LineReader(std::string_view text)
        : rest_(text)
    {
    }
    // The next line; false at the end of the text.
    bool next(std::string_view& line);
    // The number of the line last returned, from 1; 0 before the first.
    std::size_t number() const { return number_; }

private:
    std::string_view rest_;
    std::size_t number_ = 0;
};

std::vector<std::string_view> splitFields(std::string_view line);

// True, with the value set, for a number made only of decimal digits that fits the type.
template <typename Unsigned> bool parseDecimal(std::string_view text, Unsigned& value)
{
    static_assert(std::is_unsigned_v<Unsigned>, "a decimal here carries no sign");
    const char* end = text.data() + text.size();
    const auto [rest, failure] = std::from_chars(text.data(), end, value);
    return !text.empty() && failure == std::errc() && rest == end;
}
