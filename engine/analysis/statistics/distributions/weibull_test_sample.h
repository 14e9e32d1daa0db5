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

// Two days of hourly speeds (8.48 to 14.99 m/s) whose likelihood roots lie
// past the shape iteration's cap of 10: SciPy's shapes are 11.67 and 11.89.
inline const std::vector<float> kSteepReference{
    8.48f,  12.55f, 11.16f, 13.22f, 11.97f, 9.33f,  12.61f, 11.26f, 13.30f, 12.04f, 9.77f,  12.67f,
    11.35f, 13.38f, 12.11f, 10.07f, 12.73f, 11.44f, 13.48f, 12.17f, 10.30f, 12.80f, 11.53f, 13.58f,
    12.24f, 10.49f, 12.86f, 11.61f, 13.70f, 12.30f, 10.66f, 12.93f, 11.69f, 13.84f, 12.36f, 10.80f,
    13.00f, 11.76f, 14.04f, 12.42f, 10.93f, 13.07f, 11.84f, 14.38f, 12.49f, 11.05f, 13.14f, 11.91f};
inline const std::vector<float> kSteepTarget{
    8.95f,  13.19f, 11.83f, 13.92f, 12.58f, 9.80f,  13.06f, 11.64f, 13.74f, 12.52f, 10.30f, 13.34f,
    12.03f, 14.07f, 12.69f, 10.51f, 13.15f, 11.82f, 13.94f, 12.69f, 10.88f, 13.49f, 12.21f, 14.24f,
    12.78f, 10.91f, 13.27f, 12.00f, 14.20f, 12.87f, 11.28f, 13.64f, 12.35f, 14.47f, 12.87f, 11.20f,
    13.41f, 12.18f, 14.58f, 13.03f, 11.58f, 13.78f, 12.48f, 14.99f, 12.96f, 11.43f, 13.56f, 12.36f};

}  // namespace aeolyx_engine_lib::testing
