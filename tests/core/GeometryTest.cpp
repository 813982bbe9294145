/*
 * Exercises the small geometry types with inputs whose results can be worked out by hand. Planes
 * and frustums are tested with identity matrices, which bound a cube from -1 to 1 on each axis.
 * Rotations and positions use degrees and right angles, so the expected vectors lie along an axis.
 * The angle helpers are checked mainly where values cross from 360 to 0.
 */
#include "core/Geometry.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(Geometry, SideFlags)
{
    SideFlags f;
    EXPECT_FALSE(f.any());
    f.set(2);
    // There are six sides, so index 9 is out of range: setting it changes nothing and testing it
    // gives false.
    f.set(9); // ignored
    EXPECT_TRUE(f.test(2));
    EXPECT_FALSE(f.test(9));
    EXPECT_EQ(f.count(), 1);
    EXPECT_FALSE(f.testSecond(2));
    // The second set of flags is separate: it does not show in test or add to count, which stays
    // at 1.
    f.setSecond(4);
    EXPECT_TRUE(f.testSecond(4));
    EXPECT_EQ(f.count(), 1);
    EXPECT_FALSE(f.all());
    f.setAll();
    EXPECT_TRUE(f.all());
    EXPECT_EQ(f.count(), 6);
}

TEST(Geometry, PlaneDistanceAndText)
{
    Plane p{0, 1, 0, -2};
    // The plane is y - 2 = 0, so a point at height 3 is 3 - 2 = 1 in front of it.
    EXPECT_FLOAT_EQ(p.distance(5, 3, 7), 1.0f);
    std::ostringstream s;
    s << p;
    EXPECT_EQ(s.str(), "0 1 0 -2");
}

TEST(Geometry, FrustumWithoutMatricesHasZeroPlanes)
{
    Frustum f;
    EXPECT_TRUE(f.isDirty());
    f.update();
    EXPECT_FALSE(f.isDirty());
    // With zero planes the distance of any finite point is 0, which counts as lying on the plane.
    EXPECT_EQ(f.classifyPoint(0, 1, 2, 3), Frustum::on);
    EXPECT_EQ(&globalFrustum(), &globalFrustum());
}

TEST(Geometry, FrustumOfAnOrthographicBox)
{
    // Identity projection and view: the planes are x, y and z = +-1.
    Matrix4 id;
    // Index i * 5 walks the diagonal of the 4 x 4 matrix: 0, 5, 10 and 15.
    for (int i = 0; i < 4; ++i) id.m[i * 5] = 1;
    Frustum f;
    f.updateFrom(id, id);
    // Plane 1 is the side x = 1 and faces inwards: x = 0.5 is in front of it, x = 2 behind.
    EXPECT_EQ(f.classifyPoint(1, 0.5f, 0, 0), Frustum::inFront);
    EXPECT_EQ(f.classifyPoint(1, 2, 0, 0), Frustum::behind);
    EXPECT_EQ(f.classifySphere(Vec3f(0, 0, 0), 0.5f), Frustum::inside);
    // The centre lies on the side x = 1, so the sphere sticks out by half its size. At x = 3 it is
    // 2 beyond that side, more than its radius of 0.5.
    EXPECT_EQ(f.classifySphere(Vec3f(1, 0, 0), 0.5f), Frustum::crossing);
    EXPECT_EQ(f.classifySphere(Vec3f(3, 0, 0), 0.5f), Frustum::outside);
    // A box is given by its low corner and its size: this one spans -0.5 to 0.5, the next reaches
    // from 0.5 to 1.5 in x and so crosses the side.
    EXPECT_EQ(f.classifyBox(Vec3f(-0.5f, -0.5f, -0.5f), Vec3f(1, 1, 1)), Frustum::inside);
    EXPECT_EQ(f.classifyBox(Vec3f(0.5f, 0, 0), Vec3f(1, 1, 1)), Frustum::crossing);
    EXPECT_EQ(f.classifyBox(Vec3f(2, 2, 2), Vec3f(1, 1, 1)), Frustum::outside);
    // Three spheres and three boxes were counted; the two point checks are not. One sphere and one
    // box fell outside.
    EXPECT_EQ(f.testsMade, 6);
    EXPECT_EQ(f.testsOutside, 2);
    std::ostringstream s;
    s << f;
    EXPECT_EQ(s.str().substr(0, 9), "1 0 0 1\n-");
}

TEST(Geometry, QuaternionRotation)
{
    Quaternion q = Quaternion::fromAxisAngle(Vec3f(0, 0, 1), 90);
    Vec3f v = q.toMatrix().transformDirection(Vec3f(1, 0, 0));
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
    // Two quarter turns make a half turn.
    Quaternion h = q * q;
    Vec3f w = h.toMatrix().transformDirection(Vec3f(1, 0, 0));
    EXPECT_NEAR(w.x, -1, 1e-6);
    EXPECT_NEAR(w.y, 0, 1e-6);
    Quaternion identity;
    EXPECT_EQ(identity.w, 1.0f);
    EXPECT_FLOAT_EQ(identity.toMatrix().at(2, 2), 1.0f);
}

TEST(Geometry, PositionTurnKeepsPitchOutOfTheForbiddenRange)
{
    Position p;
    // Level is 0 or 360, so the limits 80 and 280 allow 80 degrees to either side of it.
    p.setAngles(Vec3f(10, 350, 0));
    p.turn(100, 20); // pitch 110 -> 80, yaw 370 -> 10
    EXPECT_FLOAT_EQ(p.getAngles().x, 80);
    EXPECT_FLOAT_EQ(p.getAngles().y, 10);
    EXPECT_FLOAT_EQ(p.getAngles().z, 360); // (0, 360]
    p.setAngles(Vec3f(10, 0, 0));
    p.turn(-100, -10); // pitch -90 -> 270 -> 280
    EXPECT_FLOAT_EQ(p.getAngles().x, 280);
    EXPECT_FLOAT_EQ(p.getAngles().y, 350);
}

TEST(Geometry, PositionMovesAlongTheYaw)
{
    Position p;
    p.setAngles(Vec3f(0, 360, 0));
    p.moveForward(2);
    // At yaw 360 forward is -z and right is +x.
    EXPECT_NEAR(p.getPosition().z, -2, 1e-5);
    p.moveRight(1);
    EXPECT_NEAR(p.getPosition().x, 1, 1e-5);
    p.setOffset(Vec3f(0, 1.5f, 0.25f));
    EXPECT_NEAR(p.eye().y, 1.5f, 1e-6);
    // The argument picks the axis: 1 clears y and leaves the z offset alone.
    p.clearOffset(1);
    EXPECT_EQ(p.getOffset().y, 0.0f);
    EXPECT_EQ(p.getOffset().z, 0.25f);
}

TEST(Geometry, AngleOperations)
{
    // The difference takes the short way round and has no sign; turnSign supplies the direction,
    // +1 from 350 to 10 because the short way there runs upwards through 360.
    EXPECT_FLOAT_EQ(angleDifference(10, 350), 20);
    EXPECT_FLOAT_EQ(angleDifference(350, 10), 20);
    EXPECT_FLOAT_EQ(angleDifference(0, 180), 180);
    EXPECT_EQ(turnSign(350, 10), 1);
    EXPECT_EQ(turnSign(10, 350), -1);
    EXPECT_EQ(turnSign(90, 100), 1);
    // The height of 5 does not affect the yaw.
    EXPECT_NEAR(yawToward(Vec3f(0, 0, 0), Vec3f(1, 5, 0)), 180, 1e-3);
    // The sign of x counts: one up and one towards -x gives 135, not 45.
    EXPECT_NEAR(pitchToward(Vec3f(0, 0, 0), Vec3f(-1, 1, 0)), 135, 1e-3);
}
