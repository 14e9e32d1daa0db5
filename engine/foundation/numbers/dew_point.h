#pragma once
// The dew point of moist air by the Magnus formula (coefficients 17.67 and
// 243.5 °C). Missing-value markers are not recognised here; callers leave
// out the steps without a temperature or a humidity.

namespace utilities {

// The dew point (°C) of a temperature (°C) at a relative humidity in
// percent, limited to [0, 100]; 0 % counts as 0.0001 % and a NaN humidity
// gives a NaN.
float CalculateDewPoint(float temperatureCelsius, float relativeHumidity);

}  // namespace utilities
