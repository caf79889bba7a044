#pragma once
// A small three-component vector for the plane and space computations that need one.

class CVector3 {
public:
    CVector3() = default;
    CVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    void Clear() { x = y = z = 0.0; }
    void Assign(const CVector3& other) { *this = other; }

    // this - other, as a new vector.
    CVector3 Subtract(const CVector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    double Dot(const CVector3& other) const { return x * other.x + y * other.y + z * other.z; }
    double Length() const;
    // Length of this - point.
    double DistanceTo(const CVector3& point) const { return Subtract(point).Length(); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
