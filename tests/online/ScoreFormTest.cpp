/*
 * Checks the form body that carries a score and the reply that comes back, by calling the
 * functions directly with no network in between. Two local helpers undo the encoding: splitBody
 * cuts a body into name and value pairs, and decodeField turns a hexadecimal value back into bytes
 * with the key. The body tests share a fixture that is built anew for each test, so a test can
 * change one value before it calls buildFormBody. The reply tests hand raw text to parseReply and
 * look at whether there was an answer, the result code and the version.
 */
#include "online/ScoreForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr FieldKey kTestKey = {0x13, 0x57, 0x9B, 0xDF, 0x24, 0x68, 0xAC, 0xE0};

// XOR undoes itself, so the same key turns the text back: "40" with the key byte 0x01 gives 0x41,
// which is 'A'. i moves two digits at a time, so i / 2 is the byte's number and picks its key
// byte. A last digit without a partner is dropped.
std::string decodeField(const std::string& hex, const FieldKey& key)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const auto b = static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16));
        bytes += static_cast<char>(b ^ key[(i / 2) % key.size()]);
    }
    return bytes;
}

// An item without '=' becomes a name with an empty value. The loop runs while start <= size, so a
// trailing '&' still gives a last, empty field, and the test's field count would notice it.
// "f1=&f2=17" gives (f1, "") and (f2, "17").
std::vector<std::pair<std::string, std::string>> splitBody(const std::string& body)
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) {
            end = body.size();
        }
        const std::string item = body.substr(start, end - start);
        const std::size_t equals = item.find('=');
        fields.emplace_back(item.substr(0, equals),
                            equals == std::string::npos ? "" : item.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

TEST(FieldKey, ReadsSixteenHexDigitsOnly)
{
    struct Case
    {
        const char* text;
        std::optional<FieldKey> key;
    };
    // Either case of the hex digits gives the same key. The leading blank is there because number
    // parsers of the C library would skip it, while here each of the sixteen characters must be a
    // digit.
    const Case cases[] = {
        {"13579BDF2468ACE0", kTestKey},
        {"13579bdf2468ace0", kTestKey},
        {"13579BDF2468ACE", std::nullopt},
        {"13579BDF2468ACE00", std::nullopt},
        {"13579BDF2468ACEG", std::nullopt},
        {" 3579BDF2468ACE0", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseFieldKey(c.text), c.key);
    }
}

TEST(EncodeField, XorsEachByteWithTheKeyAndWritesUpperCaseHex)
{
    // The bytes differ from each other, so a key byte taken out of turn shows in the result. The
    // last one flips all eight bits: 'A' (0x41) becomes BE.
    constexpr FieldKey key = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFF};
    struct Case
    {
        std::string value;
        std::string encoded;
    };
    // The zero byte needs the explicit length, or the string would end before it. It comes out as
    // 01, which also shows that a leading zero digit is written.
    const Case cases[] = {
        {"", ""},
        {"AB", "4040"},
        // The ninth byte takes the first key byte again.
        {"AAAAAAAAA", "4043424544474"
                      "6BE40"},
        {std::string("\0\xFF", 2), "01FD"},
        {"\xE5", "E4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(encodeField(c.value, key), c.encoded);
        EXPECT_EQ(decodeField(c.encoded, key), c.value);
    }
}

TEST(TrimReply, DropsWhiteSpaceAtBothEnds)
{
    struct Case
    {
        std::string text;
        std::string trimmed;
    };
    // Space, tab, carriage return and line feed go; vertical tab and form feed stay. A line feed
    // between two numbers must survive, since it separates the result code from the version.
    const Case cases[] = {
        {"", ""},           {" \t\r\n", ""},   {" 3\r\n", "3"},
        {"0\n2\n", "0\n2"}, {"\t1 2 ", "1 2"}, {"\v4\f", "\v4\f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimReply(c.text), c.trimmed);
    }
}

TEST(ParseReply, ReadsResultCodeAndVersion)
{
    struct Case
    {
        const char* name;
        std::string body;
        std::int32_t resultCode;
        std::int32_t version;
    };
    // A missing version reads as 0. Numbers outside 32 bits stop at the nearest limit instead of
    // wrapping, so 99999999999 becomes INT32_MAX.
    const Case cases[] = {
        {"digit zero alone", "0", 0, 0},
        {"zero then version two", "0\n2", 0, 2},
        {"padded three", " 3\r\n", 3, 0},
        {"windows line ends", "1\r\n4\r\n", 1, 4},
        {"negative code", "-1", -1, 0},
        {"minus two", "-2\n3", -2, 3},
        {"signed version", "0\n+3", 0, 3},
        {"number ends at text", "2abc\nx", 2, 0},
        {"blank before version", "0\n  5", 0, 5},
        {"too large", "99999999999\n-99999999999", INT32_MAX, INT32_MIN},
        {"zero byte ends the text", std::string("4\0\n2", 4), 4, 0},
        {"line feed only in trimmed tail", "3\n", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServerReply reply = parseReply(c.body);
        EXPECT_TRUE(reply.answered);
        EXPECT_EQ(reply.resultCode, c.resultCode);
        EXPECT_EQ(reply.version, c.version);
    }
}

// What a proxy, a captive portal or a cut-off transfer leaves is no answer, not a 0.
TEST(ParseReply, ATextThatDoesNotStartWithANumberIsNoAnswer)
{
    // A plus sign is refused before the result code, though it is allowed before the version. The
    // zero byte and the "0" are separate literals because "\00" would be read as one octal escape.
    // In the last text the 7 lies just past kReplyLimit, so only blanks are seen.
    const std::string bodies[] = {
        "",
        " \r\n\t",
        "<html><body>500 Internal Server Error</body></html>",
        "OK 0",
        "-",
        "- 1",
        "+2\n+3",
        "\v4",
        std::string("\0"
                    "0",
                    2),
        std::string(kReplyLimit, ' ') + "7",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body.substr(0, 60));
        const ServerReply reply = parseReply(body);
        EXPECT_FALSE(reply.answered);
        EXPECT_EQ(reply.resultCode, 0);
        EXPECT_EQ(reply.version, 0);
    }
}

TEST(ParseReply, ReadsOnlyTheFirstBytesOfALongReply)
{
    // One digit and kReplyLimit - 1 blanks fill the limit exactly, so the line feed and the 2 fall
    // outside it. The second text has two blanks fewer and ends with its version on the last byte
    // that is read.
    std::string tooLong = "1" + std::string(kReplyLimit - 1, ' ') + "\n2";
    EXPECT_EQ(parseReply(tooLong).resultCode, 1);
    EXPECT_EQ(parseReply(tooLong).version, 0);

    std::string versionAtTheLimit = "1" + std::string(kReplyLimit - 3, ' ') + "\n2";
    EXPECT_EQ(versionAtTheLimit.size(), kReplyLimit);
    EXPECT_EQ(parseReply(versionAtTheLimit).version, 2);
}

class FormBody : public ::testing::Test
{
protected:
    // The values are picked to go wrong easily: separators of the form in the login and password,
    // a letter of two UTF-8 bytes, a negative time, and a checksum above INT32_MAX that must come
    // out as the unsigned 4294967280.
    FormBody()
    {
        record.login = "a&b+c\xC3\xA5@example.se";
        record.password = "hemligt+&";
        record.score = 250;
        record.gameTime = 61234;
        record.totalTime = -5;
        values.gameId = 17;
        values.speed = 12345678;
        values.systemText = "CPU INTEL PENTIUM Ver 6.1 Build 0";
        values.fileCrc = 0xFFFFFFF0u;
        values.fileLength = 1000;
        values.computerIdText = "03020100-0504-0706-0809-0A0B0C0D0E0F";
    }

    SubmissionRecord record;
    FormValues values;
};

TEST_F(FormBody, HoldsTheFieldsInOrderEachDecodingToItsValue)
{
    const auto fields = splitBody(buildFormBody(record, values, kTestKey));
    // The two UTF-8 bytes C3 A5 of the record are sent as the single byte E5.
    const std::string login = "a&b+c\xE5@example.se";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"f1", login},
        {"f2", "17"},
        {"f3", "hemligt+&"},
        {"f4", "250"},
        {"f5", "61234"},
        {"f5b", "-5"},
        {"f6", "12345678"},
        {"f7", "CPU INTEL PENTIUM Ver 6.1 Build 0"},
        {"f8", "4294967280"},
        {"f9", "1000"},
        {"fa", "250" + login},
        {"fb", "1250"},
        {"fc", "03020100-0504-0706-0809-0A0B0C0D0E0F"},
    };
    ASSERT_EQ(fields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(fields[i].first, expected[i].first);
        // f2 is the one field sent as plain digits; decoding it with the key would give garbage.
        if (expected[i].first == "f2") {
            EXPECT_EQ(fields[i].second, expected[i].second);
        } else {
            EXPECT_EQ(decodeField(fields[i].second, kTestKey), expected[i].second);
            EXPECT_EQ(fields[i].second.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        }
    }
}

TEST_F(FormBody, FieldLengthsFollowTheValues)
{
    record.login = "anna@example.se";
    const auto fields = splitBody(buildFormBody(record, values, kTestKey));
    ASSERT_EQ(fields.size(), 13u);
    EXPECT_EQ(fields[0].second.size(), 2 * record.login.size());
    EXPECT_EQ(fields[1].second, "17");
    // Two hex digits for each byte: 3 for the score and 15 for the login make 18 bytes, so 36
    // digits. The 36 characters of the computer id give 72 in the same way.
    EXPECT_EQ(fields[10].second.size(), 2 * (std::string("250").size() + record.login.size()));
    EXPECT_EQ(fields[12].second.size(), 72u);
}

TEST_F(FormBody, WithoutAProgramFileSendsZeroAndTheScoreAlone)
{
    values.fileCrc = 0;
    values.fileLength = 0;
    record.score = -40;
    const auto fields = splitBody(buildFormBody(record, values, kTestKey));
    ASSERT_EQ(fields.size(), 13u);
    EXPECT_EQ(decodeField(fields[8].second, kTestKey), "0");
    EXPECT_EQ(decodeField(fields[9].second, kTestKey), "0");
    // fb is file length plus score, here 0 + -40, and is written with its sign.
    EXPECT_EQ(decodeField(fields[11].second, kTestKey), "-40");
}

TEST_F(FormBody, LengthPlusScoreWrapsAt32Bits)
{
    values.fileLength = 0xFFFFFFFFu;
    record.score = 2;
    const auto fields = splitBody(buildFormBody(record, values, kTestKey));
    ASSERT_EQ(fields.size(), 13u);
    // 0xFFFFFFFF + 2 is 0x100000001, of which the low 32 bits leave 1.
    EXPECT_EQ(decodeField(fields[11].second, kTestKey), "1");
}

TEST_F(FormBody, EmptyTextsGiveEmptyFields)
{
    record.login.clear();
    record.password.clear();
    const std::string body = buildFormBody(record, values, kTestKey);
    // The names stay when their values are empty. The first 13 characters reach up to and
    // including "f3=", so "&f4=" must follow at once.
    EXPECT_EQ(body.substr(0, 13), "f1=&f2=17&f3=");
    EXPECT_EQ(body.substr(13, 4), "&f4=");
}

} // namespace
