#pragma once
// The mean of monthly means: the long-term mean of a column that an uneven
// seasonal coverage does not bias. Values are averaged per calendar month
// (all years together) and the twelve monthly means are averaged with each
// month's mean length (February 28.24 days) as weight, times how completely
// the data cover the month: the month's values over the steps of a mean
// month of that length. Both forms come together: fractional completeness
// factors (a month covered to 60 % counts 0.6 of its length) and
// all-or-nothing ones (a month counts fully once its completeness exceeds
// 0.001). A step belongs to the calendar month of the centre of its
// averaging interval.
//
// This is the one computation of it: the column statistics feed it their
// monthly sums, the forms over a chain, a column, a frame's column and a
// keyed column (engine/analysis/workhorses/mean_of_monthly_means.h) their
// values.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace aeolyx_engine_lib {

class ITimeContext;

struct SMeansOfMonthlyMeans {
  float m_fFractional = 0.0f;
  float m_fAllOrNothing = 0.0f;
};

// Sums and counts of values by calendar month (index 0..11).
struct SMonthlySums {
  std::array<double, 12> m_adSums{};
  std::array<std::uint64_t, 12> m_anCounts{};
};

// Wind vectors by calendar month, for a direction: their north and east
// components and their lengths, counted alike.
struct SMonthlyVectorSums {
  SMonthlySums m_North;
  SMonthlySums m_East;
  SMonthlySums m_Length;
};

// A month's mean wind vector: the means of its vectors' north and east
// components and of their lengths; zero for a month without vectors.
struct SMeanWindVector {
  float m_fNorth = 0.0f;
  float m_fEast = 0.0f;
  float m_fLength = 0.0f;
};

// Each month's mean vector from the sums.
std::array<SMeanWindVector, 12> GetMonthlyMeanVectors(const SMonthlyVectorSums& sums);
// The direction the months' mean vectors come from, each weighted by its
// month's weight, in [0, 360): how the months of a direction are combined,
// whatever the weights. Not made (kFigureNotMade) when the weights sum to 0
// or the weighted vector has no length.
float GetDirectionOfWeightedMonths(const std::array<SMeanWindVector, 12>& vectors,
                                   const std::array<float, 12>& weights);

// Steps per day from the exact step (microseconds): a step that is no whole
// minute, or is shorter than one, counts as it is. 0 for a step of 0 or
// less.
double GetStepsPerDay(std::int64_t timeStepMicroseconds);

// Both results from the monthly sums; both 0 when no month has weight (no
// values, or no steps per day).
SMeansOfMonthlyMeans CalculateMeanOfMonthlyMeans(const SMonthlySums& sums, double stepsPerDay);
// The same for a direction, which is never averaged as a number: each
// month's mean vector, the months' vectors weighted as above, and the
// direction the weighted vector comes from, in [0, 360). Both not made
// (kFigureNotMade) when no month has weight or the weighted vector has no
// length.
SMeansOfMonthlyMeans CalculateMeanOfMonthlyMeanDirections(const SMonthlyVectorSums& sums, double stepsPerDay);
// From values and the month (1..12) of each; both 0 when the lists differ in
// length. A month number outside 1..12 leaves its value out.
void CalculateMeanOfMonthlyMeans(const std::vector<float>& values, const std::vector<std::int32_t>& months,
                                 float stepsPerDay, float& fractional, float& allOrNothing);

// The calendar month (0..11) of the centre of each step of a grid, on the
// grid's wall clock, for ascending step indices: the calendar is read once
// per month, and GetEnd tells where the month found last ends.
class CMonthOfTimeStep {
 public:
  explicit CMonthOfTimeStep(const ITimeContext& grid);

  std::size_t Get(std::int64_t index);
  // The first step of the month after the one Get last found.
  std::int64_t GetEnd() const { return m_iEnd; }
  // Reads the calendar for steps first..last now, once, so that Get finds
  // their months in a table, in any order: for callers that read many
  // short selections of one record (copies share the table).
  void PrepareSteps(std::int64_t first, std::int64_t last);

 private:
  struct SMonthSteps {
    std::int64_t m_iFirst;
    std::int64_t m_iEnd;
    std::size_t m_nMonth;
  };
  std::int64_t FirstStepFrom(std::int64_t days) const;
  void ReadCalendar(std::int64_t index);

  // The months of the prepared steps, and where to start looking for a
  // step's: buckets of 2^shift steps (no longer than the shortest month),
  // each the first month that ends after the bucket's first step.
  struct SPrepared {
    std::vector<SMonthSteps> m_aMonths;
    std::vector<std::uint32_t> m_aBuckets;
    std::int64_t m_iFirst = 0;
    int m_iShift = 0;
  };
  std::shared_ptr<const SPrepared> m_pPrepared;

  std::int64_t m_iCentreTicks;  // the centre of step 0
  std::int64_t m_iStepTicks;
  std::int64_t m_iFirst = 0;  // the steps of the current month: [first, end)
  std::int64_t m_iEnd = 0;
  std::size_t m_nMonth = 0;
};

}  // namespace aeolyx_engine_lib
