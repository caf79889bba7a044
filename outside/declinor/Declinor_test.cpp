/*
 * Checks the variation text with no model, then with a model file loaded, at one place with east
 * and one with west variation.
 */
#include "outside/declinor/Declinor.h"

#include "instruments/MagVar.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// Radians in a degree, since positions are given in radians.
constexpr double kDeg = 3.14159265358979323846 / 180.0;
}

TEST(Declinor, VariationTextAtAPosition)
{
    CMagVar magVar;
    // Without a model nothing is known.
    EXPECT_EQ(MagVarAtLocationText(magVar, {-1.0 * kDeg, 50.8 * kDeg}, 100, 2024, "Here"),
              "Here\nMagnetic Variation: not available");
    ASSERT_EQ(magVar.LoadModelFile(quorl::test::SharedDataPath("igrf/IGRF13.COF").string()), 1);
    // Off Cape Horn, about 14 degrees east in 2020; the Solent about a degree west in 2010.
    const std::string horn = MagVarAtLocationText(magVar, {-67.0 * kDeg, -56.0 * kDeg}, 1, 2020, "Horn");
    // 25 is the length of the fixed start: 5 for the name and line break, 20 for the label and its
    // space.
    EXPECT_EQ(horn.substr(0, 25), "Horn\nMagnetic Variation: ") << horn;
    EXPECT_NE(horn.find("\xB0 E\nAnnual Change: "), std::string::npos) << horn;
    // The number starts right after that text, and std::stod stops at the space or sign that
    // follows it.
    const double degrees = std::stod(horn.substr(25));
    // The wide range checks the size and sign without depending on the model's exact decimals.
    EXPECT_GT(degrees, 12.0);
    EXPECT_LT(degrees, 16.0);
    const std::string solent = MagVarAtLocationText(magVar, {-1.3 * kDeg, 50.8 * kDeg}, 1, 2010, "Solent");
    EXPECT_NE(solent.find("\xB0 W\nAnnual"), std::string::npos) << solent;
    EXPECT_NE(solent.find("Model: IGRF13"), std::string::npos) << solent;
}
