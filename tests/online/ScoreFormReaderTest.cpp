// Reading the score form back: the inverse of the game's encoding, and every way a body can
// be broken.

#include "online/ScoreFormReader.h"
#include "online/CodePage.h"

#include <gtest/gtest.h>

namespace {

// The key is read at compile time, so a text that did not parse would stop the build instead of
// failing a test.
constexpr FieldKey kKey = *parseFieldKey("4B656C7661726131");

// Builds a complete body with the sending side's own buildFormBody. Only login, password, score
// and key vary; the rest is fixed, so a test can change one field and know the others are good.
std::string formFor(const std::string& login, const std::string& password, std::int32_t score,
                    const FieldKey& key = kKey)
{
    SubmissionRecord record;
    record.login = login;
    record.password = password;
    record.score = score;
    record.gameTime = 61234;
    // A negative number shows that the sign survives the trip.
    record.totalTime = -5;
    FormValues values;
    values.gameId = 17;
    values.speed = 98765;
    values.systemText = "CPU INTEL PENTIUM Ver 4.0 Build 1381";
    values.fileCrc = 4000000000u;
    // Six below 2^32, so adding the score 525 wraps round to 519. This value and the checksum
    // above it are too large for a signed 32-bit number.
    values.fileLength = 4294967290u;
    values.computerIdText = "03020100-0504-0706-0809-0A0B0C0D0E0F";
    return buildFormBody(record, values, key);
}

TEST(ScoreFormReader, DecodesEveryFieldTheGameEncodes)
{
    // The characters +, &, = and % have a meaning of their own in a form body and would split or
    // change the values if they went out unescaped.
    const FormReading reading = readFormBody(formFor("åsa+1@example.com", "lösen&=%", 525), kKey);
    ASSERT_EQ(reading.fault, FormFault::None) << reading.field;
    const ReceivedForm& form = reading.form;
    EXPECT_EQ(form.login, "åsa+1@example.com");
    EXPECT_EQ(form.password, "lösen&=%");
    EXPECT_EQ(form.gameId, 17);
    EXPECT_EQ(form.score, 525);
    EXPECT_EQ(form.gameTime, 61234);
    EXPECT_EQ(form.totalTime, -5);
    EXPECT_EQ(form.speed, 98765);
    EXPECT_EQ(form.systemText, "CPU INTEL PENTIUM Ver 4.0 Build 1381");
    EXPECT_EQ(form.fileCrc, 4000000000u);
    EXPECT_EQ(form.fileLength, 4294967290u);
    EXPECT_EQ(form.computerId, "03020100-0504-0706-0809-0A0B0C0D0E0F");
    // The file length plus the score wraps at 32 bits, as the game sends it.
    EXPECT_TRUE(form.scoreAndLoginAgree);
    EXPECT_TRUE(form.lengthAndScoreAgree);
}

TEST(ScoreFormReader, DecodeFieldIsTheInverseOfEncodeFieldInEitherCase)
{
    // The length is given because the text begins with a zero byte. The space ends the \x80
    // escape, which would otherwise take in the letters a to f as hex digits.
    const std::string bytes("\x00\xff\x80 abcdefghij", 14);
    const std::string hex = encodeField(bytes, kKey);
    EXPECT_EQ(decodeField(hex, kKey), bytes);
    std::string lower = hex;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(decodeField(lower, kKey), bytes);
    EXPECT_EQ(decodeField("", kKey), "");
    // An odd number of digits, a letter beyond F and a space are each refused as a whole; no
    // partly decoded bytes come back.
    EXPECT_FALSE(decodeField("ABC", kKey));
    EXPECT_FALSE(decodeField("G0", kKey));
    EXPECT_FALSE(decodeField("0 ", kKey));
}

std::string replaced(std::string body, const std::string& field, const std::string& value)
{
    // The search includes the leading &, so the field has to be present and may not be the first
    // in the body. Adding 1 steps over that & to the field's name.
    const auto at = body.find("&" + field + "=") + 1;
    const auto end = body.find('&', at);
    // The value starts after the name and its equals sign. For the last field end is npos, and
    // replace then cuts the count at the end of the body.
    return body.replace(at + field.size() + 1, end - at - field.size() - 1, value);
}

TEST(ScoreFormReader, NamesTheFaultOfABrokenBody)
{
    const std::string good = formFor("anna@example.com", "x", 300);
    struct Case
    {
        const char* what;
        std::string body;
        FormFault fault;
        const char* field;
    };
    // f2 travels as plain text, so its bad value goes in directly; bad values for the other fields
    // pass through encodeField, or they would fail as hex first. A broken escape is a fault even
    // in the unused field z, and a field sent twice is reported as missing. 2147483648 is one
    // above the largest signed 32-bit number. With another key the hex is still well formed, so
    // the fault first shows at f4, where the bytes no longer form a number.
    const Case cases[] = {
        {"bad percent escape", replaced(good, "f3", "%4G"), FormFault::BadEncoding, "f3"},
        {"percent escape cut short", good + "&z=%A", FormFault::BadEncoding, "z"},
        {"odd-length hex", replaced(good, "f4", "ABC"), FormFault::BadHex, "f4"},
        {"a field missing", good.substr(0, good.find("&f5b=")) + good.substr(good.find("&f6=")),
         FormFault::MissingField, "f5b"},
        {"a field twice", good + "&f9=00", FormFault::MissingField, "f9"},
        {"a game number with a leading zero", replaced(good, "f2", "017"), FormFault::BadValue,
         "f2"},
        {"a score that is not a number", replaced(good, "f4", encodeField("3e2", kKey)),
         FormFault::BadValue, "f4"},
        {"a score beyond 32 bits", replaced(good, "f4", encodeField("2147483648", kKey)),
         FormFault::BadValue, "f4"},
        {"minus zero", replaced(good, "f5", encodeField("-0", kKey)), FormFault::BadValue, "f5"},
        {"a short computer identifier", replaced(good, "fc", encodeField("0302", kKey)),
         FormFault::BadValue, "fc"},
        {"a login of 129 bytes", replaced(good, "f1", encodeField(std::string(129, 'a'), kKey)),
         FormFault::BadValue, "f1"},
        {"another key", formFor("anna@example.com", "x", 300, *parseFieldKey("0011223344556677")),
         FormFault::BadValue, "f4"},
    };
    for (const Case& c : cases) {
        const FormReading reading = readFormBody(c.body, kKey);
        EXPECT_EQ(reading.fault, c.fault) << c.what;
        EXPECT_EQ(reading.field, c.field) << c.what;
        // A refused body hands out no password, however far the reading came.
        EXPECT_TRUE(reading.form.password.empty()) << c.what;
    }
}

TEST(ScoreFormReader, TheCrossChecksCatchAFieldChangedAlone)
{
    const std::string good = formFor("anna@example.com", "x", 300);
    // The new value is encoded with the right key, so the body reads without a fault and only the
    // cross-checks notice. The score takes part in both, so both fail.
    const FormReading score = readFormBody(replaced(good, "f4", encodeField("301", kKey)), kKey);
    ASSERT_EQ(score.fault, FormFault::None);
    EXPECT_FALSE(score.form.scoreAndLoginAgree);
    EXPECT_FALSE(score.form.lengthAndScoreAgree);
    const FormReading login =
        readFormBody(replaced(good, "f1", encodeField("bo@example.com", kKey)), kKey);
    ASSERT_EQ(login.fault, FormFault::None);
    EXPECT_FALSE(login.form.scoreAndLoginAgree);
    // The login takes no part in the check of length and score, so this one still holds.
    EXPECT_TRUE(login.form.lengthAndScoreAgree);
}

TEST(ScoreFormReader, PlusAndEscapesAreReadAndOtherFieldsIgnored)
{
    const std::string good = formFor("anna@example.com", "x", 300);
    std::string escaped = good;
    const auto at = escaped.find("f2=17");
    // %32 is the digit 2, %31 is 1 and %37 is 7, so the field's name has to be unescaped before it
    // is looked up, just as its value is.
    escaped.replace(at, 5, "f%32=%31%37");
    // An unknown field in front and the empty parts after the last & are passed over without a
    // fault.
    const FormReading reading = readFormBody("extra=a+b&" + escaped + "&&", kKey);
    ASSERT_EQ(reading.fault, FormFault::None) << reading.field;
    EXPECT_EQ(reading.form.gameId, 17);
}

} // namespace
