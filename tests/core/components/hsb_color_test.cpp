/*
 * Checks conversion between RGB and HSB, blending of HSB colours, and small axis and angle helpers
 * against worked values. Colour results go through the two Expect helpers, which compare channel
 * by channel with a small tolerance and print a label on failure. Hue is a fraction of a full
 * turn, so the tables write it as degrees over 360. The tests share no state and can run in any
 * order.
 */
#include "core/components/hsb_color.h"

#include <gtest/gtest.h>

#include "core/components/space_utility.h"

namespace {

using engine::Color;

void ExpectHsb(const HSBColor& c, float h, float s, float b, float a, const char* what) {
  EXPECT_NEAR(c.h, h, 1e-5f) << what;
  EXPECT_NEAR(c.s, s, 1e-5f) << what;
  EXPECT_NEAR(c.b, b, 1e-5f) << what;
  EXPECT_NEAR(c.a, a, 1e-5f) << what;
}

void ExpectColor(const Color& c, const Color& e, const char* what) {
  EXPECT_NEAR(c.r, e.r, 1e-5f) << what;
  EXPECT_NEAR(c.g, e.g, 1e-5f) << what;
  EXPECT_NEAR(c.b, e.b, 1e-5f) << what;
  EXPECT_NEAR(c.a, e.a, 1e-5f) << what;
}

TEST(HSBColorTest, FromColorTable) {
  ExpectHsb(HSBColor::FromColor({1, 0, 0, 1}), 0, 1, 1, 1, "red");
  // Hue is stored as a fraction, so blue at 240 degrees becomes 240 / 360, about 0.667.
  ExpectHsb(HSBColor::FromColor({0, 0, 1, 1}), 240.0f / 360, 1, 1, 1, "blue");
  ExpectHsb(HSBColor::FromColor({0.5f, 0.5f, 0.5f, 1}), 0, 0, 0.5f, 1, "grey");
  ExpectHsb(HSBColor::FromColor({0, 0, 0, 0.3f}), 0, 0, 0, 0.3f, "black");
  ExpectHsb(HSBColor::FromColor({1, 0, 1, 1}), 300.0f / 360, 1, 1, 1, "magenta");
  ExpectHsb(HSBColor::FromColor({1, 1, 0, 1}), 60.0f / 360, 1, 1, 1, "yellow: green wins a tie");
}

TEST(HSBColorTest, ToColorTable) {
  ExpectColor(HSBColor(0.5f, 1, 1, 1).ToColor(), {0, 1, 1, 1}, "cyan");
  ExpectColor(HSBColor(0, 1, 1).ToColor(), {1, 0, 0, 1}, "red");
  ExpectColor(HSBColor(1, 1, 1).ToColor(), {1, 0, 0, 1}, "full turn");
  // Hue does not wrap: exactly 1 still gives red, but 1.5 gives black, with alpha passed through.
  ExpectColor(HSBColor(1.5f, 1, 1, 0.4f).ToColor(), {0, 0, 0, 0.4f}, "past a turn");
  // Without saturation the hue has no influence, so even 3 gives a plain grey.
  ExpectColor(HSBColor(3, 0, 0.25f, 1).ToColor(), {0.25f, 0.25f, 0.25f, 1}, "grey");
  ExpectColor(HSBColor(0, 1, 2, 1.5f).ToColor(), {1, 0, 0, 1.5f}, "clamped, alpha kept");
  for (const Color& c : {Color(0.2f, 0.6f, 0.9f, 1), Color(0.9f, 0.1f, 0.3f, 0.5f), Color(0.3f, 0.8f, 0.1f, 1)})
    ExpectColor(HSBColor::FromColor(c).ToColor(), c, "round trip");
}

TEST(HSBColorTest, LerpTakesTheShorterArcAndKeepsHueFromBlack) {
  const HSBColor black(0.3f, 0.2f, 0, 1);
  const HSBColor vivid(0.6f, 1, 1, 1);
  // Black carries no usable hue or saturation, so both come from the other colour and only
  // brightness is blended, to 0.5.
  ExpectHsb(HSBColor::Lerp(black, vivid, 0.5f), 0.6f, 1, 0.5f, 1, "from black");
  // The short way from 0.95 to 0.05 is 0.1 across red; its middle is expected as 1, not 0.
  ExpectHsb(HSBColor::Lerp(HSBColor(0.95f, 1, 1), HSBColor(0.05f, 1, 1), 0.5f), 1, 1, 1, 1, "across red");
  ExpectHsb(HSBColor::Lerp(HSBColor(0.2f, 0, 1), HSBColor(0.7f, 1, 1), 2), 0.7f, 1, 1, 1, "clamped t");
  EXPECT_EQ(HSBColor(0.5f, 0.25f, 1).ToString(), "H:0.5 S:0.25 B:1");
}

TEST(SpaceUtilityTest, AxesAndAngles) {
  using UniUtilities::_3DSpaceUtility;
  using UniUtilities::Angle2DUtility;
  using UniUtilities::E3DSpaceAxis;
  engine::Vector3 v{1, 2, 3};
  EXPECT_EQ(_3DSpaceUtility::GetAxisValue(v, E3DSpaceAxis::Z), 3);
  // An axis outside 0 to 2 reads as 0, and writing to one leaves the vector alone.
  EXPECT_EQ(_3DSpaceUtility::GetAxisValue(v, 7), 0);
  _3DSpaceUtility::SetAxisValue(v, 1, 9);
  _3DSpaceUtility::SetAxisValue(v, -1, 9);
  EXPECT_EQ(v, engine::Vector3(1, 9, 3));

  struct Case {
    float angle, between180, between0;
  } cases[] = {{270, -90, -90}, {-270, 90, 450}, {180, 180, 180}, {0, 0, 0}, {-90, -90, 270}, {725, 5, 5}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Angle2DUtility::ExpressAngleBetween180AndMinus180(c.angle), c.between180) << c.angle;
    EXPECT_FLOAT_EQ(Angle2DUtility::ExpressAngleBetween0AndMinus360(c.angle), c.between0) << c.angle;
  }
  // The float overload is a plain second minus first, -170 - 170 = -340, without folding.
  EXPECT_FLOAT_EQ(Angle2DUtility::DistanceBetweenAngleSigned(170.0f, -170.0f), -340);
  EXPECT_NEAR(Angle2DUtility::Angle({0, 1}), 90, 1e-4f);
  EXPECT_NEAR(Angle2DUtility::DistanceBetweenAngleSigned(engine::Vector2(1, 0), engine::Vector2(0, -1)), -90, 1e-4f);
}

}  // namespace
