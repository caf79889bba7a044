// The keystroke engine of the angle and position fields, as tables of (text, selection, key)
// to (text, caret, accepted); '*' in the texts stands for the degree sign.
#include "controls/AngleMask.h"

#include "foundation/AngleText.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>

namespace {

std::string D(std::string text)
{
    for (char& c : text)
        if (c == '*')
            c = kDegreeSign;
    return text;
}

std::string Stars(std::string text)
{
    for (char& c : text)
        if (c == kDegreeSign)
            c = '*';
    return text;
}

double Rad(double degrees) { return degrees * kRadiansPerDegree; }

const CAngleMask kLatDm(ANGLE_LATITUDE, ANGLE_DM, 3, 'N');
const CAngleMask kLonDm(ANGLE_LONGITUDE, ANGLE_DM, 3, 'E');
const CAngleMask kSignedDm(ANGLE_SIGNED, ANGLE_DM, 2, 0);
const CAngleMask kDirection(ANGLE_DIRECTION, ANGLE_DEGREES, 1, 0);
const CAngleMask kLatDms(ANGLE_LATITUDE, ANGLE_DMS, 0, 'S');
const CAngleMask kLatGrads(ANGLE_LATITUDE, ANGLE_GRADS, 2, 'N');
const CAngleMask kLatSigned(ANGLE_LATITUDE, ANGLE_SIGNED_DEGREES, 3, 'N');

struct KeyCase {
    const CAngleMask* mask;
    const char* text;
    int selStart, selEnd;
    char key;
    const char* expected;  // nullptr: refused, text and selection unchanged
    int caret;
};

}  // namespace

TEST(AngleMask, MasksOfTheStyles)
{
    EXPECT_EQ(Stars(kLatDm.Maximum()), "89* 59'.999N");
    EXPECT_EQ(kLatDm.LimitDigits(), "9");
    EXPECT_EQ(Stars(kLonDm.Maximum()), "179* 59'.999E");
    EXPECT_EQ(kLonDm.LimitDigits(), "18");
    EXPECT_TRUE(kSignedDm.Signed());
    EXPECT_EQ(Stars(kSignedDm.Maximum()), "+179* 59'.99");
    EXPECT_EQ(Stars(kLatGrads.Maximum()), "099*.99N");
    // Signed decimal degrees are edited in the decimal-degree shape of the mask.
    EXPECT_EQ(Stars(kLatSigned.Maximum()), "89*.999N");
    EXPECT_EQ(Stars(kLatSigned.ValueText(Rad(-51.5))), "51*.500S");
    EXPECT_EQ(Stars(kLatDm.ValueText(0)), "00* 00'.000N");
    EXPECT_EQ(Stars(kLatDms.ValueText(0)), "00* 00' 00\"S");
    for (int p : {0, 1, 4, 5, 8, 9, 10, 11})
        EXPECT_TRUE(kLatDm.IsEditable(p)) << p;
    for (int p : {2, 3, 6, 7, 12})
        EXPECT_FALSE(kLatDm.IsEditable(p)) << p;
    EXPECT_EQ(kLatDm.NextEditable(1), 4);
    EXPECT_EQ(kLatDm.NextEditable(11), 12);
}

TEST(AngleMask, KeysTable)
{
    const KeyCase cases[] = {
        // Latitude: 9 first is the limit, the rest clears and the caret goes to the letter.
        {&kLatDm, "00* 00'.000N", 0, 0, '9', "90* 00'.000N", 11},
        {&kLatDm, "45* 30'.500N", 0, 0, '9', "90* 00'.000N", 11},
        {&kLatDm, "00* 00'.000N", 0, 0, '8', "80* 00'.000N", 1},
        {&kLatDm, "80* 00'.000N", 1, 1, '7', "87* 00'.000N", 4},
        // Minutes tens stop at 5; nothing may stand after 90 degrees.
        {&kLatDm, "87* 00'.000N", 4, 4, '6', nullptr, 0},
        {&kLatDm, "87* 00'.000N", 4, 4, '5', "87* 50'.000N", 5},
        {&kLatDm, "90* 00'.000N", 4, 4, '3', nullptr, 0},
        {&kLatDm, "90* 00'.000N", 10, 10, '1', nullptr, 0},
        {&kLatDm, "90* 00'.000N", 1, 1, '0', "90* 00'.000N", 4},
        // Last digit, then the letter; a full field does not grow.
        {&kLatDm, "51* 30'.000N", 10, 10, '7', "51* 30'.007N", 11},
        {&kLatDm, "51* 30'.000N", 12, 12, '7', nullptr, 0},
        // Longitude: 0 or 1 first; after 1 the second digit 0-7, 8 is the limit, 9 refused.
        {&kLonDm, "000* 00'.000E", 0, 0, '2', nullptr, 0},
        {&kLonDm, "000* 00'.000E", 0, 0, '1', "100* 00'.000E", 1},
        {&kLonDm, "100* 00'.000E", 1, 1, '7', "170* 00'.000E", 2},
        {&kLonDm, "100* 30'.000E", 1, 1, '8', "180* 00'.000E", 12},
        {&kLonDm, "100* 00'.000E", 1, 1, '9', nullptr, 0},
        {&kLonDm, "000* 00'.000E", 1, 1, '9', "090* 00'.000E", 2},
        // Overwriting the first digit upwards clears the degree digit behind it.
        {&kLonDm, "090* 30'.000W", 0, 0, '1', "100* 30'.000W", 1},
        // Hemisphere letters, either case, only of the field's own axis.
        {&kLatDm, "51* 30'.000N", 5, 5, 'S', "51* 30'.000S", 12},
        {&kLatDm, "51* 30'.000S", 0, 0, 'n', "51* 30'.000N", 12},
        {&kLatDm, "51* 30'.000N", 5, 5, 'E', nullptr, 0},
        {&kLonDm, "001* 30'.000E", 5, 5, 'w', "001* 30'.000W", 13},
        {&kLonDm, "001* 30'.000E", 5, 5, 'S', nullptr, 0},
        // Backspace: the letter goes back to the user's default, a digit to 0 (over the
        // unit signs), nothing at the start.
        {&kLatDm, "51* 30'.000S", 12, 12, '\b', "51* 30'.000N", 11},
        {&kLatDms, "51* 30' 00\"N", 12, 12, '\b', "51* 30' 00\"S", 11},
        {&kLatDm, "51* 30'.000N", 4, 4, '\b', "50* 30'.000N", 1},
        {&kLatDm, "51* 30'.120N", 10, 10, '\b', "51* 30'.100N", 9},
        {&kLatDm, "51* 30'.000N", 0, 0, '\b', nullptr, 0},
        {&kSignedDm, "-012* 30'.00", 1, 1, '\b', "+012* 30'.00", 0},
        // A selection of two or more characters turns into the mask's zeros first.
        {&kLatDm, "51* 35'.000N", 4, 6, '2', "51* 20'.000N", 5},
        {&kLatDm, "51* 35'.000N", 0, 12, '4', "40* 00'.000N", 1},
        {&kLatDm, "51* 35'.000N", 4, 6, 'x', nullptr, 0},
        // Blank, apostrophe and point jump over the mask's signs.
        {&kLatDm, "51* 30'.000N", 1, 1, ' ', "51* 30'.000N", 4},
        {&kLatDm, "51* 30'.000N", 1, 1, '.', "51* 30'.000N", 8},
        {&kLatDm, "51* 30'.000N", 1, 1, '\'', "51* 30'.000N", 8},
        {&kLatDm, "51* 30'.000N", 9, 9, '.', nullptr, 0},
        {&kLatDms, "51* 30' 00\"N", 0, 0, '"', "51* 30' 00\"N", 11},
        // Signs only in the first place of signed types.
        {&kSignedDm, "+000* 00'.00", 0, 0, '-', "-000* 00'.00", 1},
        {&kSignedDm, "+000* 00'.00", 2, 2, '-', nullptr, 0},
        {&kLatDm, "00* 00'.000N", 0, 0, '-', nullptr, 0},
        {&kSignedDm, "+000* 00'.00", 2, 2, '9', "+090* 00'.00", 3},
        {&kSignedDm, "+100* 00'.00", 2, 2, '8', "+180* 00'.00", 12},
        {&kSignedDm, "+100* 00'.00", 2, 2, '9', nullptr, 0},
        // Directions up to 360.
        {&kDirection, "000*.0", 0, 0, '3', "300*.0", 1},
        {&kDirection, "300*.0", 1, 1, '6', "360*.0", 6},
        {&kDirection, "300*.0", 1, 1, '7', nullptr, 0},
        {&kDirection, "200*.0", 1, 1, '9', "290*.0", 2},
        {&kDirection, "350*.0", 0, 0, '4', nullptr, 0},
        // Grads: 1 first in a latitude is 100 grads.
        {&kLatGrads, "000g.00N", 0, 0, '1', "100g.00N", 7},
        {&kLatGrads, "000g.00N", 1, 1, '9', "090g.00N", 2},
        // Any other character is ignored.
        {&kLatDm, "51* 30'.000N", 4, 4, 'q', nullptr, 0},
        {&kLatDm, "51* 30'.000N", 2, 2, '5', nullptr, 0},
    };
    for (const KeyCase& k : cases) {
        MaskedText field{D(k.text), k.selStart, k.selEnd};
        const MaskedText before = field;
        const bool accepted = k.mask->Key(field, k.key);
        SCOPED_TRACE(std::string(k.text) + " [" + std::to_string(k.selStart) + "," + std::to_string(k.selEnd) +
                     ") key " + std::string(1, k.key));
        if (!k.expected) {
            EXPECT_FALSE(accepted);
            EXPECT_EQ(field, before);
            continue;
        }
        EXPECT_TRUE(accepted);
        EXPECT_EQ(Stars(field.text), k.expected);
        EXPECT_EQ(field.selStart, k.caret);
        EXPECT_EQ(field.selEnd, k.caret);
    }
}

TEST(AngleMask, TypedPositionReadsAsTyped)
{
    // 50 45.300 S typed after the whole field was selected.
    MaskedText field{kLatDm.ValueText(Rad(12.25)), 0, 12};
    for (char k : std::string("50453S"))
        ASSERT_TRUE(kLatDm.Key(field, k)) << k;
    EXPECT_EQ(Stars(field.text), "50* 45'.300S");
    EXPECT_NEAR(kLatDm.Parse(field.text), Rad(-(50 + 45.3 / 60)), 1e-12);
}

TEST(AngleMask, CutAndDelete)
{
    MaskedText field{D("51* 35'.250N"), 4, 6};
    std::string clip;
    ASSERT_TRUE(kLatDm.Cut(field, clip));
    EXPECT_EQ(clip, "35");
    EXPECT_EQ(Stars(field.text), "51* 00'.250N");
    EXPECT_EQ(field.Caret(), 4);

    field = {D("51* 35'.250S"), 0, 12};
    ASSERT_TRUE(kLatDm.Cut(field, clip));
    EXPECT_EQ(Stars(clip), "51* 35'.250S");
    EXPECT_EQ(Stars(field.text), "00* 00'.000N");

    field = {D("51* 35'.250N"), 5, 5};
    EXPECT_FALSE(kLatDm.Cut(field, clip));

    // Delete cuts a selection; at the very start with nothing selected it does nothing.
    field = {D("51* 35'.250N"), 8, 11};
    ASSERT_TRUE(kLatDm.Delete(field, clip));
    EXPECT_EQ(clip, "250");
    EXPECT_EQ(Stars(field.text), "51* 35'.000N");
    field = {D("51* 35'.250N"), 0, 0};
    EXPECT_FALSE(kLatDm.Delete(field, clip));
    EXPECT_TRUE(clip.empty());
}

TEST(AngleMask, PasteTable)
{
    struct Case {
        const CAngleMask* mask;
        const char* text;
        int selStart, selEnd;
        const char* clip;
        const char* expected;  // nullptr: refused
    };
    const Case cases[] = {
        // Whole angles in any written form are read and shown in the user's style.
        {&kLatDm, "00* 00'.000N", 0, 12, "50 45.3S", "50* 45'.300S"},
        {&kLatDm, "00* 00'.000N", 0, 12, "50*45'18\"N", "50* 45'.300N"},
        {&kLatDm, "00* 00'.000N", 0, 12, "-51.5", "51* 30'.000S"},
        {&kLatDm, "00* 00'.000N", 0, 12, "  50 45.3S\r\n", "50* 45'.300S"},
        {&kLonDm, "000* 00'.000E", 0, 13, "179 59.999W", "179* 59'.999W"},
        {&kLatDm, "11* 11'.111N", 0, 12, "0", "00* 00'.000N"},
        {&kLatDm, "11* 11'.111N", 0, 12, "51", "51* 00'.000N"},
        // Digits alone go into the digit places of the selection or from the caret.
        {&kLatDm, "51* 00'.000N", 4, 4, "12", "51* 12'.000N"},
        {&kLatDm, "51* 35'.000N", 8, 11, "750", "51* 35'.750N"},
        // Nothing that reads differently from what it shows is taken.
        {&kLatDm, "51* 00'.000N", 0, 12, "hello", nullptr},
        {&kLatDm, "51* 00'.000N", 0, 12, "", nullptr},
        {&kLatDm, "51* 00'.000N", 0, 12, "95 00N", nullptr},
        {&kLatDm, "51* 00'.000N", 0, 12, "51 30E", nullptr},
        {&kLonDm, "000* 00'.000E", 0, 13, "51 30N", nullptr},
        {&kLatDm, "51* 00'.000N", 4, 4, "99", nullptr},
        {&kLatDm, "51* 00'.000N", 10, 10, "123", nullptr},
        {&kLatDm, "51* 00'.000N", 0, 0, "9", nullptr},
        {&kLatDm, "51* 00'.000N", 4, 4, "75", nullptr},
    };
    for (const Case& c : cases) {
        MaskedText field{D(c.text), c.selStart, c.selEnd};
        const MaskedText before = field;
        SCOPED_TRACE(std::string(c.text) + " <- " + c.clip);
        const bool accepted = c.mask->Paste(field, D(c.clip));
        if (!c.expected) {
            EXPECT_FALSE(accepted);
            EXPECT_EQ(field, before);
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_EQ(Stars(field.text), c.expected);
        }
    }
}

TEST(AngleMask, ValuesReadBackAsWrittenInEveryStyle)
{
    const double degrees[] = {0.0, -0.5, 12.0 + 59.9999 / 60, -(33.0 + 59.9999 / 60), 45.123456, 89.99, 90.0, -90.0,
                              179.99, 180.0, -180.0, 270.5, 359.5};
    const int types[] = {ANGLE_LATITUDE, ANGLE_LONGITUDE, ANGLE_DIRECTION, ANGLE_SIGNED, ANGLE_SIGNED_90};
    for (int type : types) {
        for (int style = ANGLE_DMS; style <= ANGLE_GRADS; ++style) {
            for (int decimals : {0, 2, 3, 4}) {
                const CAngleMask mask(type, style, decimals, type == ANGLE_LONGITUDE ? 'W' : 'S');
                for (double d : degrees) {
                    const double limit = (type == ANGLE_LATITUDE || type == ANGLE_SIGNED_90) ? 90 : type == ANGLE_LONGITUDE || type == ANGLE_SIGNED ? 180 : 360;
                    if (std::fabs(d) > limit || (d < 0 && type == ANGLE_DIRECTION))
                        continue;
                    const std::string text = mask.ValueText(Rad(d));
                    SCOPED_TRACE(Stars(text) + " type " + std::to_string(type) + " style " + std::to_string(style));
                    ASSERT_EQ(static_cast<int>(text.size()), mask.Length());
                    const double back = mask.Parse(text);
                    EXPECT_EQ(mask.ValueText(back), text);
                    // Within half the last shown unit.
                    double unit = style == ANGLE_DMS ? 1.0 / 3600 : style == ANGLE_DM ? 1.0 / 60 : style == ANGLE_GRADS ? 0.9 : 1.0;
                    unit *= std::pow(10.0, -decimals);
                    EXPECT_NEAR(back, Rad(d), Rad(unit) * 0.5 + 1e-12);
                }
            }
        }
    }
}

TEST(AngleMask, EveryKeySequenceKeepsTheShapeAndReadsAsShown)
{
    const CAngleMask masks[] = {kLatDm, kLonDm, kSignedDm, kDirection, kLatDms, kLatGrads, kLatSigned};
    const std::string keys = "0123456789NSEWnsew+-. '\"\bx";
    std::mt19937 random(23);
    for (const CAngleMask& mask : masks) {
        for (int run = 0; run < 300; ++run) {
            MaskedText field{mask.ValueText(0.0), 0, 0};
            for (int step = 0; step < 20; ++step) {
                const int n = mask.Length();
                const int a = std::uniform_int_distribution<int>(0, n)(random);
                const int b = std::uniform_int_distribution<int>(0, 4)(random) == 0 ? std::uniform_int_distribution<int>(a, n)(random) : a;
                field.selStart = a;
                field.selEnd = b;
                const char key = keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(random)];
                mask.Key(field, key);
                ASSERT_EQ(static_cast<int>(field.text.size()), n) << Stars(field.text);
                const double value = mask.Parse(field.text);
                if (value != 0.0)
                    ASSERT_EQ(Stars(mask.ValueText(value)), Stars(field.text)) << "after key " << key;
                else
                    ASSERT_EQ(field.text.find_first_of("123456789"), std::string::npos) << Stars(field.text);
            }
        }
    }
}
