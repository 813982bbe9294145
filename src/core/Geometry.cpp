/*
 * Does the arithmetic of a 3-D view: it takes the six planes of a view volume out of two matrices,
 * tests points, spheres and boxes against them, turns and moves a camera, and compares angles. The
 * volume tests use the planes as last stored and do not look at the dirty flag, so the planes have
 * to be rebuilt first. A camera step passes from the yaw through a quaternion and its matrix to a
 * world-space vector.
 */
#include "core/Geometry.h"

#include "core/Direction.h"

#include <bit>
#include <cmath>

namespace {
constexpr float degToRad = 3.14159265358979f / 180.0f;

// fmod keeps the sign and leaves less than one turn, so a single addition is enough: 450 gives 90,
// -90 gives 270, and 0 or 720 gives 360.
float wrapAngle(float a)
{
    // Into (0, 360]: a full turn is 360, not 0.
    a = std::fmod(a, 360.0f);
    if (a <= 0.0f) a += 360.0f;
    return a;
}
}

// The mask leaves out the second set of flags in bits 6 to 11.
int SideFlags::count() const { return std::popcount(bits & 0x3fu); }

// Uses only the upper left 3x3 part, so a translation in the last column has no effect.
Vec3f Matrix4::transformDirection(Vec3f v) const
{
    return Vec3f(at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
                 at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                 at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z);
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(i, k) * b.at(k, j);
            r.m[i * 4 + j] = s;
        }
    return r;
}

std::ostream& operator<<(std::ostream& os, const Plane& p)
{
    return os << p.a << ' ' << p.b << ' ' << p.c << ' ' << p.d;
}

void Frustum::update()
{
    if (!dirty) return;
    Matrix4 projection, modelView; // no source for them: both stay zero
    updateFrom(projection, modelView);
}

void Frustum::updateFrom(const Matrix4& projection, const Matrix4& modelView)
{
    Matrix4 clip = projection * modelView;
    // A point is within the volume while -w <= x <= w in clip space, and likewise for y and z. So
    // w + x >= 0 is one side and w - x >= 0 the opposite one, and distances are positive toward
    // the inside.
    auto rowPlane = [&](int row, float sign) {
        Plane p;
        p.a = clip.at(3, 0) + sign * clip.at(row, 0);
        p.b = clip.at(3, 1) + sign * clip.at(row, 1);
        p.c = clip.at(3, 2) + sign * clip.at(row, 2);
        p.d = clip.at(3, 3) + sign * clip.at(row, 3);
        // Unit normals, so that distances compare with radii.
        float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        // A plane without a normal, as zero matrices give, is left unscaled to avoid dividing by
        // zero.
        if (len > 0.0f) {
            p.a /= len;
            p.b /= len;
            p.c /= len;
            p.d /= len;
        }
        return p;
    };
    planes[0] = rowPlane(0, 1.0f);  // left
    planes[1] = rowPlane(0, -1.0f); // right
    planes[2] = rowPlane(1, 1.0f);  // bottom
    planes[3] = rowPlane(1, -1.0f); // top
    planes[4] = rowPlane(2, 1.0f);  // near
    planes[5] = rowPlane(2, -1.0f); // far
    dirty = false;
}

int Frustum::classifyPoint(int plane, float x, float y, float z) const
{
    // An index outside 0 to 5 is answered with "on" rather than read past the array.
    if (plane < 0 || plane > 5) return on;
    float d = planes[plane].distance(x, y, z);
    if (d < 0) return behind;
    if (d > 0) return inFront;
    return on;
}

// With radius 2, a distance of -3 to any one plane is outside, 1 is crossing and 2 counts as
// inside. A sphere near an edge of the volume may be called crossing though it lies just outside,
// as each plane is judged alone.
int Frustum::classifySphere(Vec3f c, float radius)
{
    ++testsMade;
    bool cut = false;
    for (const Plane& p : planes) {
        float d = p.distance(c.x, c.y, c.z);
        if (d < -radius) {
            ++testsOutside;
            return outside;
        }
        if (d < radius) cut = true;
    }
    return cut ? crossing : inside;
}

int Frustum::classifyBox(Vec3f corner, Vec3f size)
{
    ++testsMade;
    int planesFullyIn = 0;
    for (const Plane& p : planes) {
        int in = 0;
        // The three bits of k choose the corner: k = 5 adds size.x and size.z but not size.y.
        for (int k = 0; k < 8; ++k) {
            float x = corner.x + ((k & 1) ? size.x : 0.0f);
            float y = corner.y + ((k & 2) ? size.y : 0.0f);
            float z = corner.z + ((k & 4) ? size.z : 0.0f);
            if (p.distance(x, y, z) >= 0) ++in;
        }
        // All eight corners behind one plane prove the box outside. A box beyond an edge, with no
        // single plane behind which it lies entirely, is reported as crossing.
        if (in == 0) {
            ++testsOutside;
            return outside;
        }
        if (in == 8) ++planesFullyIn;
    }
    return planesFullyIn == 6 ? inside : crossing;
}

std::ostream& operator<<(std::ostream& os, const Frustum& f)
{
    for (int i = 0; i < 6; ++i) os << f.plane(i) << '\n';
    return os;
}

Frustum& globalFrustum()
{
    static Frustum frustum;
    return frustum;
}

Quaternion Quaternion::fromAxisAngle(Vec3f axis, float degrees)
{
    // A quaternion holds half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    float h = degrees * degToRad * 0.5f;
    float s = std::sin(h);
    return Quaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(h));
}

// Gives a pure rotation only for a quaternion of unit length, as nothing is normalised here. The
// entries not set stay zero, so there is no translation.
Matrix4 Quaternion::toMatrix() const
{
    Matrix4 r;
    float xx = x * x, yy = y * y, zz = z * z;
    float xy = x * y, xz = x * z, yz = y * z;
    float wx = w * x, wy = w * y, wz = w * z;
    r.m[0] = 1 - 2 * (yy + zz);
    r.m[1] = 2 * (xy - wz);
    r.m[2] = 2 * (xz + wy);
    r.m[4] = 2 * (xy + wz);
    r.m[5] = 1 - 2 * (xx + zz);
    r.m[6] = 2 * (yz - wx);
    r.m[8] = 2 * (xz - wy);
    r.m[9] = 2 * (yz + wx);
    r.m[10] = 1 - 2 * (xx + yy);
    r.m[15] = 1;
    return r;
}

Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                      a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

// Pitch runs from 280 up through 360 and on to 80, with 360 as level. From 70 a turn of 30 reaches
// 100 and is held at 80; from 290 a turn of -30 reaches 260 and is held at 280.
void Position::turn(float pitch, float yaw)
{
    angles.x = wrapAngle(angles.x + pitch);
    angles.y = wrapAngle(angles.y + yaw);
    angles.z = wrapAngle(angles.z);
    // Never look past straight up or down.
    if (angles.x > 80.0f && angles.x <= 180.0f) angles.x = 80.0f;
    else if (angles.x > 180.0f && angles.x < 280.0f) angles.x = 280.0f;
}

void Position::moveAlong(Vec3f heading, float distance)
{
    // Only the yaw counts, so looking up or down does not change height or speed. At yaw 90 the
    // forward heading (0, 0, -1) becomes (-1, 0, 0).
    Vec3f step = Quaternion::fromAxisAngle(Vec3f(0, 1, 0), angles.y).toMatrix().transformDirection(heading);
    step *= distance;
    position += step;
}

void Position::moveForward(float distance) { moveAlong(Vec3f(0, 0, -1), distance); }
void Position::moveBack(float distance) { moveAlong(Vec3f(0, 0, 1), distance); }
void Position::moveLeft(float distance) { moveAlong(Vec3f(-1, 0, 0), distance); }
void Position::moveRight(float distance) { moveAlong(Vec3f(1, 0, 0), distance); }

void Position::clearOffset(int axis)
{
    if (axis == 0) offset.x = 0;
    else if (axis == 1) offset.y = 0;
    else if (axis == 2) offset.z = 0;
}

float angleDifference(float a, float b)
{
    float d = std::fmod(std::fabs(a - b), 360.0f);
    // 350 and 10 differ by 340, which becomes 20 the shorter way.
    return d > 180.0f ? 360.0f - d : d;
}

int turnSign(float from, float to)
{
    // Brought into (-180, 180]: from 350 to 10 is -340, which becomes 20 and gives +1. Equal
    // angles and exact half turns also give +1.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    else if (d <= -180.0f) d += 360.0f;
    return d >= 0.0f ? 1 : -1;
}

float yawToward(Vec3f from, Vec3f to) { return angleOf(to.x - from.x, to.z - from.z); }

float pitchToward(Vec3f from, Vec3f to)
{
    float dx = to.x - from.x, dz = to.z - from.z;
    // The horizontal distance is never negative, so the direction in the x-z plane has no
    // influence on the pitch.
    return angleOf(std::sqrt(dx * dx + dz * dz), to.y - from.y);
}
