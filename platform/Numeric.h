// Number conversions shared by the model and the readers: a double cut to a 64-bit integer without overflow.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Numeric {

// Cut toward zero; NaN gives 0 and values beyond the 64-bit range saturate, so lengths and sizes that come from
// outside input (XML, RTF, page settings) can never make the conversion undefined.
inline int64_t truncToInt64(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double limit = 9.2e18; // inside the 64-bit range
    if (v >= limit)
        return std::numeric_limits<int64_t>::max();
    if (v <= -limit)
        return std::numeric_limits<int64_t>::min();
    return int64_t(std::trunc(v));
}

// Held to 32 bits, saturating at both ends of the range: positions, counts and pixel places that the model
// stores in 32 bits.
inline int32_t clampToInt32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace Numeric
