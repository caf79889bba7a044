/*
 * Computes a vector's length from its dot product with itself.
 */
#include "foundation/Vector3.h"

#include <cmath>

double CVector3::Length() const
{
    return std::sqrt(Dot(*this));
}
