#pragma once
// A small 3-D kit: side flags of a box, planes, a view frustum, a
// first-person camera and rotation quaternions with 4x4 matrices. The game
// draws its map in 2-D; nothing in it depends on this kit.
#include "core/Coord.h"

#include <ostream>

// Bits 0..5: one flag per side of a box; bits 6..11: a second set.
class SideFlags {
public:
    unsigned bits = 0;

    void set(unsigned i) { if (i <= 5) bits |= 1u << i; }
    void setAll() { bits |= 0x3fu; }
    bool test(unsigned i) const { return i <= 5 && (bits & (1u << i)); }
    bool any() const { return (bits & 0x3fu) != 0; }
    bool all() const { return (bits & 0x3fu) == 0x3fu; }
    int count() const;

    void setSecond(unsigned i) { if (i <= 5) bits |= 1u << (i + 6); }
    void setAllSecond() { bits |= 0x3fu << 6; }
    bool testSecond(unsigned i) const { return i <= 5 && (bits & (1u << (i + 6))); }
};

// Row-major: m[row * 4 + column]. Fresh matrices are all zero.
struct Matrix4 {
    float m[16] = {};
    float at(int row, int col) const { return m[row * 4 + col]; }
    Vec3f transformDirection(Vec3f v) const;
};
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

struct Plane {
    float a = 0, b = 0, c = 0, d = 0;
    float distance(float x, float y, float z) const { return a * x + b * y + c * z + d; }
};
std::ostream& operator<<(std::ostream& os, const Plane& p);

class Frustum {
public:
    enum PointSide { behind = 0, on = 1, inFront = 2 };
    enum Containment { outside = 1, crossing = 2, inside = 3 };

    void markDirty() { dirty = true; }
    // When dirty, rebuilds the planes from the current projection and
    // model-view matrices. This kit has no renderer to read them from, so
    // both are zero and so are the planes.
    void update();
    // The plane extraction itself: the planes are the sums and differences
    // of clip row 4 with rows 1, 2 and 3 of projection x model-view.
    void updateFrom(const Matrix4& projection, const Matrix4& modelView);

    int classifyPoint(int plane, float x, float y, float z) const;
    int classifySphere(Vec3f centre, float radius);
    int classifyBox(Vec3f corner, Vec3f size);

    bool isDirty() const { return dirty; }
    const Plane& plane(int i) const { return planes[i]; }
    // Volume tests made, and how many of them found the volume outside.
    int testsMade = 0;
    int testsOutside = 0;

private:
    bool dirty = true;
    Plane planes[6];
};
std::ostream& operator<<(std::ostream& os, const Frustum& f);

// The process-wide frustum, created on first use.
Frustum& globalFrustum();

class Quaternion {
public:
    float x = 0, y = 0, z = 0, w = 1;

    Quaternion() = default;
    Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    Quaternion(const Quaternion&) = default;
    Quaternion& operator=(const Quaternion&) = default;
    virtual ~Quaternion() = default;

    // Rotation of degrees about axis (expected to be of unit length).
    static Quaternion fromAxisAngle(Vec3f axis, float degrees);
    Matrix4 toMatrix() const;
};
// Hamilton product: a * b rotates by b first, then by a.
Quaternion operator*(const Quaternion& a, const Quaternion& b);

// A first-person camera. Angles are pitch, yaw and roll in degrees, each kept
// in (0, 360]; the pitch never points within 80 degrees of straight up or down.
class Position {
public:
    Position() = default;
    Position(const Position&) = default;
    Position& operator=(const Position&) = default;
    virtual ~Position() = default;

    void setPosition(Vec3f p) { position = p; }
    void setOffset(Vec3f o) { offset = o; }
    void setAngles(Vec3f a) { angles = a; }
    Vec3f getPosition() const { return position; }
    Vec3f getOffset() const { return offset; }
    Vec3f getAngles() const { return angles; }
    Vec3f eye() const { return position.add(offset.x, offset.y, offset.z); }

    void turn(float pitch, float yaw);
    // Moves along the heading (-z at yaw 0; right is +x) turned by the yaw
    // about the y axis.
    void moveForward(float distance);
    void moveBack(float distance);
    void moveLeft(float distance);
    void moveRight(float distance);
    // axis 0, 1, 2 = x, y, z.
    void clearOffset(int axis);

private:
    void moveAlong(Vec3f heading, float distance);

    Vec3f position;
    Vec3f offset;
    Vec3f angles;
};

// Absolute difference of two angles in degrees, taken the shorter way (0..180).
float angleDifference(float a, float b);
// +1 when the shorter turn from one angle to the other increases it, else -1.
int turnSign(float from, float to);
// Yaw (in the x-z plane) and pitch (height against the horizontal distance)
// from one point toward another, in the degrees of angleOf.
float yawToward(Vec3f from, Vec3f to);
float pitchToward(Vec3f from, Vec3f to);
