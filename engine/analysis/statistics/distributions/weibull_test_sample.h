#pragma once
// The wind-speed sample of the Weibull tests, whose fits are cross-checked
// against SciPy and R (testdata/crosscheck/weibull_fits.py).

#include <vector>

namespace aeolyx_engine_lib::testing {

// Weibull quantiles of k 2.3, A 8 at (i + 0.5) / 50, to 3 decimals, in a
// scrambled order.
inline const std::vector<float> kSample{
    1.083f,  5.547f, 8.569f,  1.753f,  5.719f, 8.778f,  2.199f,  5.889f, 8.995f,  2.557f,  6.058f,  9.221f, 2.866f,
    6.228f,  9.458f, 3.142f,  6.397f,  9.708f, 3.395f,  6.566f,  9.974f, 3.631f,  6.736f,  10.259f, 3.853f, 6.907f,
    10.568f, 4.065f, 7.080f,  10.908f, 4.268f, 7.254f,  11.287f, 4.464f, 7.431f,  11.723f, 4.654f,  7.611f, 12.240f,
    4.839f,  7.793f, 12.890f, 5.021f,  7.980f, 13.804f, 5.199f,  8.171f, 15.540f, 5.374f,  8.367f};

}  // namespace aeolyx_engine_lib::testing
