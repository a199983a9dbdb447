/*
 * Checks the vector operators, normalization, the clamped arc cosine and the frame type against
 * values worked out by hand. In the vector operators | is the dot product and & the cross product.
 * Vector results go through expectVector, which compares component by component with a small float
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/Vector3d.h"

namespace {

// A failure is reported at a line of this helper, so the label is what tells the calling checks
// apart.
void expectVector(const vector_3d& actual, const vector_3d& expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
  EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

TEST(Vector3d, ArithmeticIsComponentWise) {
  const vector_3d a{1.0f, -2.0f, 3.5f};
  const vector_3d b{4.0f, 0.5f, -1.0f};
  expectVector(a + b, {5.0f, -1.5f, 2.5f}, "sum");
  expectVector(a - b, {-3.0f, -2.5f, 4.5f}, "difference");
  expectVector(a * 2.0f, {2.0f, -4.0f, 7.0f}, "scale");

  vector_3d c = a;
  c += b;
  expectVector(c, {5.0f, -1.5f, 2.5f}, "add in place");
  c *= -2.0f;
  expectVector(c, {-10.0f, 3.0f, -5.0f}, "scale in place");
  expectVector(a, {1.0f, -2.0f, 3.5f}, "operands untouched");

  c.init(7.0f, 8.0f, 9.0f);
  expectVector(c, {7.0f, 8.0f, 9.0f}, "init");

  const vector_2d p{3.0f, 10.0f};
  const vector_2d d = p - vector_2d{1.0f, 12.5f};
  EXPECT_FLOAT_EQ(d.x, 2.0f);
  EXPECT_FLOAT_EQ(d.y, -2.5f);
}

TEST(Vector3d, DotAndCrossProducts) {
  EXPECT_FLOAT_EQ(UnitX | UnitY, 0.0f);
  // The outer parentheses are needed: without them the preprocessor would split the macro
  // arguments at the commas inside the braces. The sum is 4 - 10 + 18 = 12.
  EXPECT_FLOAT_EQ((vector_3d{1, 2, 3} | vector_3d{4, -5, 6}), 12.0f);

  // Right-handed cycle of the unit axes, and the order of the operands matters.
  expectVector(UnitX & UnitY, UnitZ, "x & y");
  expectVector(UnitY & UnitZ, UnitX, "y & z");
  expectVector(UnitZ & UnitX, UnitY, "z & x");
  expectVector(UnitY & UnitX, UnitZ * -1.0f, "y & x");

  const vector_3d a{1, 2, 3};
  const vector_3d b{4, -5, 6};
  // By components: 2*6 - 3*(-5) = 27, 3*4 - 1*6 = 6 and 1*(-5) - 2*4 = -13.
  expectVector(a & b, {27.0f, 6.0f, -13.0f}, "general");
  EXPECT_FLOAT_EQ((a & b) | a, 0.0f);
  EXPECT_FLOAT_EQ((a & b) | b, 0.0f);
  expectVector(a & a, NULL_vector_3d, "parallel");
}

TEST(Vector3d, MagnitudeAndNormalize) {
  vector_3d v{3.0f, 0.0f, 4.0f};
  EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
  v.normalize();
  expectVector(v, {0.6f, 0.0f, 0.8f}, "normalized");
  EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);

  vector_3d zero = NULL_vector_3d;
  zero.normalize();
  expectVector(zero, NULL_vector_3d, "zero stays zero");
  EXPECT_FALSE(std::isnan(zero.x));

  // The zero vector stays as it is, but a very short one must still reach length 1, so a cutoff
  // for small lengths would break this case.
  vector_3d tiny{0.0f, -1e-12f, 0.0f};
  tiny.normalize();
  expectVector(tiny, {0.0f, -1.0f, 0.0f}, "tiny");
}

TEST(Vector3d, ArcCosineClampsRoundingOverflow) {
  const double pi = std::numbers::pi;
  const struct {
    double value;
    double angle;
  } cases[] = {
      {1.0000001, 0.0}, {1.0, 0.0},    {25.0, 0.0},   {-1.0000001, pi},   {-1.0, pi},
      {-3.0, pi},       {0.0, pi / 2}, {0.5, pi / 3}, {-0.5, 2 * pi / 3},
  };
  // Outside -1 to 1 std::acos returns NaN; here such values give the angle of the nearer limit,
  // even for 25 or -3.
  for (const auto& c : cases) {
    EXPECT_NEAR(my_acos(c.value), c.angle, 1e-12) << c.value;
    EXPECT_NEAR(frame_of_ref::my_acos(c.value), c.angle, 1e-12) << c.value;
  }
  // A float dot product of unit vectors that came out just above 1.
  const float dot = 1.0f + 1e-7f;
  EXPECT_EQ(my_acos(dot), 0.0);
}

TEST(Vector3d, FrameOfReference) {
  expectVector(NULL_frame_of_ref.i, UnitX, "i");
  expectVector(NULL_frame_of_ref.j, UnitY, "j");
  expectVector(NULL_frame_of_ref.k, UnitZ, "k");

  // Axes unlike the world frame, so that the copy and the later reset both change something
  // visible.
  frame_of_ref frame{UnitY * -1.0f, UnitX, UnitZ * 2.0f};
  frame_of_ref copy;
  copy = frame;
  expectVector(copy.i, UnitY * -1.0f, "copied i");
  expectVector(copy.k, UnitZ * 2.0f, "copied k");

  frame.reset_to_world_frame();
  expectVector(frame.i, UnitX, "reset i");
  expectVector(frame.j, UnitY, "reset j");
  expectVector(frame.k, UnitZ, "reset k");
  expectVector(copy.i, UnitY * -1.0f, "copy independent");
}

} // namespace
