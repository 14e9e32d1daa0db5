#pragma once
// Axis ranges and tick spacing for plots: ends and steps that fall on round
// numbers (1, 2, 2.5, 5 and their powers of ten; quarters of 24 and of 360).

namespace utilities {

// With tickCount > 0 both steps divide the range into about that many parts.
void GetTickSpacing(float min, float max, float& majorStep, float& minorStep, int tickCount = 0);
// Widens [min, max] outwards to multiples of the major step.
void GetNiceAxisRange(float min, float max, float& lower, float& upper, int tickCount = 0);
// The end at or above max that lies whole nice steps above min (min is
// kept); when min reaches max the span runs to 1.1 x min (1 from 0).
void GetNiceAxisMaximum(float min, float max, float& upper);
// A logarithmic axis runs between whole powers of ten.
void GetAxisRange(float min, float max, float& lower, float& upper, bool logarithmic, int tickCount = 0);
// A number of intervals in [minCount, maxCount] that divides the range evenly.
unsigned GetNiceIntervalCount(float min, float max, unsigned minCount, unsigned maxCount);

}  // namespace utilities
