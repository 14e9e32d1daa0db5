/*
 * Holds the paired data of an MCP run in a flat grid of divisions, and the relations fitted to
 * them. Pairs go into their cell and into the overall list; a fitting method then walks the keys
 * of GetFitKeys, reads each key's pairs and stores the result through SetFit, which renews the
 * weighted R2. Lookups that find no cell fall back to all data, so plots, texts and reports have a
 * relation to show for any division. The grid must be sized before pairs are added, since resizing
 * empties both data and fits.
 */
#include "engine/analysis/mcp/mcp_algorithm_properties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/mcp/mcp_properties_cells.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/vocabulary/statistics/sector_labels.h"

namespace aeolyx_engine_lib {
namespace {

using namespace mcp_cells;

// Both ends count, so the range is cut into 1000 steps.
constexpr std::size_t kLinearCurvePoints = 1001;

// Caps instead of wrapping: 3,000,000,000 becomes 2,147,483,647, where a plain cast would give a
// negative count.
std::int32_t ToInt32(std::uint64_t value) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---- Base ----

CMCPAlgorithmProperties::CMCPAlgorithmProperties(const CMCPAlgorithmSettings& settings)
    : m_nYearDivisions(settings.m_nYearDivisions), m_nTimeOfDayDivisions(settings.m_nTimeOfDayDivisions) {
  m_bHasSeparateBelowCutoffDivision = settings.HasSeparateBelowCutoffDivision();
  // Slow steps take one more sector division after the real sectors: 12 sectors with it, 1 year
  // division and 4 times of day make 13 · 1 · 4 = 52 cells.
  m_nSectorDivisions = settings.m_nDirectionSectors + (m_bHasSeparateBelowCutoffDivision ? 1 : 0);
  m_aDivisionData.resize(GetGridSize(m_nSectorDivisions, m_nYearDivisions, m_nTimeOfDayDivisions));
}

CMCPAlgorithmProperties::~CMCPAlgorithmProperties() = default;

// The grid sizes, the below-cutoff flag and the reference range survive a reset. Kinds that hold
// fits extend this and must call it.
void CMCPAlgorithmProperties::ResetFits() {
  m_overallData.Clear();
  for (CMCPDivisionData& data : m_aDivisionData) {
    data.Clear();
  }
  m_iReferenceUnits = 0;
  m_iTargetUnits = 0;
  m_fWeightedR2 = 0.0f;
}

void CMCPAlgorithmProperties::Resize(std::uint64_t sectorDivisions, std::uint64_t yearDivisions,
                                     std::uint64_t timeOfDayDivisions) {
  // Comes first because it can throw; the sizes below change only once the cells exist, so sizes
  // and cells stay in agreement.
  m_aDivisionData.resize(GetGridSize(sectorDivisions, yearDivisions, timeOfDayDivisions));
  m_nSectorDivisions = sectorDivisions;
  m_nYearDivisions = yearDivisions;
  m_nTimeOfDayDivisions = timeOfDayDivisions;
  // A virtual call: on a kind it also empties the kind's fit records, before the kind gives them
  // their new number.
  ResetFits();
}

std::size_t CMCPAlgorithmProperties::GetGridSize(std::uint64_t sectorDivisions, std::uint64_t yearDivisions,
                                                 std::uint64_t timeOfDayDivisions) {
  std::size_t cells = 0;
  std::size_t perSector = 0;
  // The products are checked as they are formed, because a wrapped product would give a small grid
  // that the sizes claim is large. 12 sectors, 12 year divisions and 24 times of day give 288 per
  // sector and 3456 cells.
  if (__builtin_mul_overflow(yearDivisions, timeOfDayDivisions, &perSector) ||
      __builtin_mul_overflow(sectorDivisions, perSector, &cells)) {
    throw std::length_error("MCP division grid too large");
  }
  return cells;
}

void CMCPAlgorithmProperties::ResizeFor(const CMCPAlgorithmSettings& settings) {
  m_bHasSeparateBelowCutoffDivision = settings.HasSeparateBelowCutoffDivision();
  // Goes through the virtual Resize, so that the kind's fit records follow the grid.
  Resize(settings.m_nDirectionSectors + (m_bHasSeparateBelowCutoffDivision ? 1 : 0), settings.m_nYearDivisions,
         settings.m_nTimeOfDayDivisions);
}

std::uint64_t CMCPAlgorithmProperties::GetNumberOfSectors() const {
  // 13 divisions with the flag give 12 sectors. A single division counts as a sector even with the
  // flag, so the flag cannot bring the number down to 0.
  return m_nSectorDivisions > 1 && m_bHasSeparateBelowCutoffDivision ? m_nSectorDivisions - 1 : m_nSectorDivisions;
}

// The inverse of FindCell. With 2 year divisions and 4 times of day, a sector spans 8 cells: cell
// 29 is sector 29 / 8 = 3, year division 5 / 4 = 1 and time of day 29 % 4 = 1, and (3 · 2 + 1) · 4
// + 1 leads back to 29. The grid must not be empty, or this divides by zero.
CMCPDivision CMCPAlgorithmProperties::GetCellDivision(std::size_t cell) const {
  const std::size_t perSector = m_nYearDivisions * m_nTimeOfDayDivisions;
  return CMCPDivision(GetNumberOfSectors(), static_cast<std::int32_t>(cell / perSector),
                      static_cast<std::int32_t>(cell % perSector / m_nTimeOfDayDivisions),
                      static_cast<std::int32_t>(cell % m_nTimeOfDayDivisions), false);
}

// The reference points into the grid or to the overall data, so a reference to a cell must not be
// kept across a Resize.
const CMCPDivisionData& CMCPAlgorithmProperties::GetDivisionData(const CMCPDivision& division) const {
  const std::optional<std::size_t> cell = FindCell(division);
  return cell ? m_aDivisionData[*cell] : m_overallData;
}

// Only the overall lists get room, since how the pairs will spread over the cells is not known
// here.
void CMCPAlgorithmProperties::Reserve(std::size_t pairs) {
  m_overallData.m_afReference.reserve(pairs);
  m_overallData.m_afTarget.reserve(pairs);
}

CFigureOutcome CMCPAlgorithmProperties::GetRelationOutcome(const CMCPDivision& division, EMCPAlgorithm method,
                                                           std::int64_t leastPerDivision) const {
  const CMCPDivisionData& data = GetDivisionData(division);
  const CFigureOutcome pairs = data.GetFitOutcome(method, leastPerDivision);
  // The kind's fit is asked about only when the pairs suffice; otherwise the outcome of the pairs
  // is returned, so a shortage of data is not reported as a failed fit.
  return pairs.IsMade() && !IsFitMade(division) ? CFigureOutcome::NotFitted(data.GetCount()) : pairs;
}

bool CMCPAlgorithmProperties::HoldsOwnRelation(const CMCPDivision& division, EMCPAlgorithm method,
                                               std::int64_t leastPerDivision) const {
  // The count is tested first: with a least of 100, a cell of 99 pairs answers false without its
  // relation being looked at.
  return static_cast<std::int64_t>(GetDivisionData(division).GetCount()) >= leastPerDivision &&
         GetRelationOutcome(division, method, leastPerDivision).IsMade();
}

std::vector<CMCPDivision> CMCPAlgorithmProperties::GetFitKeys() const {
  const std::uint64_t sectors = GetNumberOfSectors();
  // The negative indices match no cell, so GetDivisionData gives all data for both keys. They
  // differ only in the mark, which lets the linear kind fit a second line to the same pairs.
  std::vector<CMCPDivision> keys{CMCPDivision(sectors, -1, -1, -1, false), CMCPDivision(sectors, -1, -1, -1, true)};
  keys.reserve(2 + m_aDivisionData.size());
  for (std::size_t cell = 0; cell < m_aDivisionData.size(); ++cell) {
    keys.push_back(GetCellDivision(cell));
  }
  return keys;
}

std::string CMCPAlgorithmProperties::GetSectorDivisionLabel(std::int32_t index, const SSectorLabelOptions& style) const {
  const std::uint64_t sectors = GetNumberOfSectors();
  // Must precede the unsigned comparisons, where −1 would turn into a huge index and be labelled
  // unknown.
  if (index < 0) {
    return "All Sectors";
  }
  if (static_cast<std::uint64_t>(index) < sectors) {
    return GetSectorLabel(index, ToInt32(sectors), style);
  }
  return static_cast<std::uint64_t>(index) == sectors ? "Below cutoff" : "<unknown>";
}

std::string CMCPAlgorithmProperties::GetYearDivisionLabel(std::int32_t index) const {
  if (index < 0 || m_nYearDivisions <= 1) {
    return "All Months";
  }
  if (static_cast<std::uint64_t>(index) >= m_nYearDivisions) {
    return {};
  }
  const auto n = static_cast<float>(m_nYearDivisions);
  // Months count from 0 here. Division 1 of 4 runs from floor(3) = 3 to floor(6) − 1 = 5. Sizes
  // that do not divide 12 give uneven ranges: 5 divisions hold 2, 2, 3, 2 and 3 months. Division 0
  // of 24 gets first 0 and last −1, hence no text.
  const auto first = static_cast<std::int64_t>(std::floor(12.0f * static_cast<float>(index) / n)) % 12;
  const auto last = static_cast<std::int64_t>(std::floor(12.0f * static_cast<float>(index + 1) / n)) - 1;
  return last < first ? std::string() : date_time_functions::GetMonthRangeText(first, last);
}

std::string CMCPAlgorithmProperties::GetTimeOfDayDivisionLabel(std::int32_t index) const {
  if (index < 0 || m_nTimeOfDayDivisions < 2) {
    return "All Times";
  }
  if (static_cast<std::uint64_t>(index) >= m_nTimeOfDayDivisions) {
    return {};
  }
  return date_time_functions::GetTimeOfDayBinText(index, ToInt32(m_nTimeOfDayDivisions), true);
}

void CMCPAlgorithmProperties::SetUnits(std::int32_t referenceUnits, std::int32_t targetUnits) {
  m_iReferenceUnits = referenceUnits;
  m_iTargetUnits = targetUnits;
}

// Sets the span the curves are drawn over; ResetFits leaves it alone.
void CMCPAlgorithmProperties::SetReferenceRange(float minimum, float maximum) {
  m_fReferenceMinimum = minimum;
  m_fReferenceMaximum = maximum;
}

// Neither the weighted R2 nor the kind's fit records are copied. They keep their earlier values,
// and the records their earlier number, until the kind resizes or refits.
void CMCPAlgorithmProperties::CopyBaseFrom(const CMCPAlgorithmProperties& other) {
  m_overallData = other.m_overallData;
  m_aDivisionData = other.m_aDivisionData;
  m_nSectorDivisions = other.m_nSectorDivisions;
  m_nYearDivisions = other.m_nYearDivisions;
  m_nTimeOfDayDivisions = other.m_nTimeOfDayDivisions;
  m_bHasSeparateBelowCutoffDivision = other.m_bHasSeparateBelowCutoffDivision;
  m_iReferenceUnits = other.m_iReferenceUnits;
  m_iTargetUnits = other.m_iTargetUnits;
  m_fReferenceMinimum = other.m_fReferenceMinimum;
  m_fReferenceMaximum = other.m_fReferenceMaximum;
}

float CMCPAlgorithmProperties::GetCurveStart() const { return std::min(0.0f, m_fReferenceMinimum); }

// ---- Linear ----

namespace {

// Starts with a tab because it continues a row that already holds the label and the number of time
// steps. The order must match the column headings in WriteReport.
std::string LinearValues(const CMCPCurveFitLinear& fit) {
  return "\t" + Fixed(fit.m_regression.m_fIntercept, 2) + "\t" + Fixed(fit.m_regression.m_fSlope, 2) + "\t" +
         Fixed(fit.m_regression.m_fR2, 3);
}

}  // namespace

CMCPAlgorithmPropertiesLinear::CMCPAlgorithmPropertiesLinear(const CMCPAlgorithmSettings& settings)
    : CMCPAlgorithmPropertiesOfFit(settings) {}

CMCPAlgorithmPropertiesLinear::~CMCPAlgorithmPropertiesLinear() = default;

std::string CMCPAlgorithmPropertiesLinear::GetOverallEquationText() const { return m_overallFit.GetEquationText(); }

// Hides the base's lookup rather than overriding it, so only calls through the linear type see the
// below-cutoff line. Here the mark wins even over a valid cell.
const CMCPCurveFitLinear& CMCPAlgorithmPropertiesLinear::GetFitFor(const CMCPDivision& division) const {
  return division.m_bBelowCutoff ? m_belowCutoffFit : CMCPAlgorithmPropertiesOfFit::GetFitFor(division);
}

std::string CMCPAlgorithmPropertiesLinear::GetEquationText(const CMCPDivision& division) const {
  return GetFitFor(division).GetEquationText();
}

void CMCPAlgorithmPropertiesLinear::GetCurvePoints(const CMCPDivision& division, std::vector<float>& x,
                                                   std::vector<float>& y) const {
  const CMCPCurveFitLinear& fit = GetFitFor(division);
  const float start = GetCurveStart();
  const float step = (GetReferenceMaximum() - start) / static_cast<float>(kLinearCurvePoints - 1);
  x.clear();
  y.clear();
  x.reserve(kLinearCurvePoints);
  y.reserve(kLinearCurvePoints);
  for (std::size_t i = 0; i < kLinearCurvePoints; ++i) {
    // Computed from the index rather than by repeated addition, so that rounding errors do not
    // pile up. A range from −5 to 20 has steps of 0.025 and ends at −5 + 1000 · 0.025 = 20.
    x.push_back(start + step * static_cast<float>(i));
    y.push_back(fit.Evaluate(x.back()));
  }
}

void CMCPAlgorithmPropertiesLinear::WriteReport(callbacks::CTextReport& report) const {
  WriteNestedReport(report, true, [&](std::int32_t y, std::int32_t t) {
    report.AddLine("Sector\tTime steps\tIntercept\tSlope\tR2");
    WriteSectorRows(report, *this, y, t, [&](const CMCPDivision& cell) { return LinearValues(GetFitFor(cell)); });
    // Stands under each table with the same numbers, as it covers all data and not just that
    // table's year and time-of-day divisions.
    report.AddLine("Overall\t" + utilities::UInt64ToString(GetNumberOfDataPoints(), true) + LinearValues(m_overallFit));
  });
}

// The below-cutoff line lies outside the base's records and would otherwise outlive the data it
// was fitted to. Resize reaches this through the virtual call.
void CMCPAlgorithmPropertiesLinear::ResetFits() {
  CMCPAlgorithmPropertiesOfFit::ResetFits();
  m_belowCutoffFit = CMCPCurveFitLinear();
}

bool CMCPAlgorithmPropertiesLinear::SetFit(const CMCPDivision& division, const CRegressionResultsBasic& line) {
  // When storing, the mark counts only for a key that is no cell; a marked cell still writes its
  // own record. GetFitFor reads differently, putting the mark first.
  CMCPCurveFitLinear* target =
      !division.IsCell() && division.m_bBelowCutoff ? &m_belowCutoffFit : FindFitOfKey(division);
  if (target == nullptr) {
    return false;
  }
  target->m_regression = line;
  // Sums over the whole grid on each call. During a run over all keys the value mixes new and
  // earlier fits, and it is final only after the last key.
  UpdateWeightedR2();
  return true;
}

void CMCPAlgorithmPropertiesLinear::FitLeastSquares(bool forceZeroIntercept) {
  for (const CMCPDivision& key : GetFitKeys()) {
    const CMCPDivisionData& data = GetDivisionData(key);
    // The marked key is forced through the origin whatever the argument says; without forcing, the
    // cells and the line of all data keep an intercept.
    const auto form = forceZeroIntercept || key.m_bBelowCutoff ? CRegressionResultsLLS::THROUGH_ORIGIN
                                                               : CRegressionResultsLLS::WITH_INTERCEPT;
    SetFit(key, CRegressionResultsLLS(data.m_afReference, data.m_afTarget, form));
  }
}

// ---- Bulk ratio ----

namespace {

std::string RatioValues(const CMCPCurveFitBR& fit) {
  return "\t" + Fixed(fit.m_fOnsiteMean, 2) + "\t" + Fixed(fit.m_fReferenceMean, 2) + "\t" + Fixed(fit.GetRatio(), 3) +
         "\t" + Fixed(fit.m_fR2, 3);
}

}  // namespace

CMCPAlgorithmPropertiesBulkRatio::CMCPAlgorithmPropertiesBulkRatio(const CMCPAlgorithmSettings& settings)
    : CMCPAlgorithmPropertiesOfFit(settings) {}

CMCPAlgorithmPropertiesBulkRatio::~CMCPAlgorithmPropertiesBulkRatio() = default;

std::string CMCPAlgorithmPropertiesBulkRatio::GetOverallEquationText() const { return m_overallFit.GetEquationText(); }

std::string CMCPAlgorithmPropertiesBulkRatio::GetEquationText(const CMCPDivision& division) const {
  return GetFitFor(division).GetEquationText();
}

void CMCPAlgorithmPropertiesBulkRatio::GetCurvePoints(const CMCPDivision& division, std::vector<float>& x,
                                                      std::vector<float>& y) const {
  const CMCPCurveFitBR& fit = GetFitFor(division);
  // Two points draw the whole relation, since a ratio is a straight line. The x values must be set
  // first, as y is evaluated from them.
  x = {GetCurveStart(), GetReferenceMaximum()};
  y = {fit.Evaluate(x[0]), fit.Evaluate(x[1])};
}

void CMCPAlgorithmPropertiesBulkRatio::WriteReport(callbacks::CTextReport& report) const {
  WriteNestedReport(report, false, [&](std::int32_t y, std::int32_t t) {
    report.AddLine("Sector\tTime steps\tOnsite mean\tReference mean\tRatio\tR2");
    WriteSectorRows(report, *this, y, t, [&](const CMCPDivision& cell) { return RatioValues(GetFitFor(cell)); });
  });
}

void CMCPAlgorithmPropertiesBulkRatio::FitRatios() {
  // This kind has no below-cutoff record, so both all-data keys write the overall fit, the second
  // repeating the first from the same pairs.
  for (const CMCPDivision& key : GetFitKeys()) {
    SetFit(key, CMCPCurveFitBR::Fit(GetDivisionData(key)));
  }
}

// ---- Piecewise linear ----

CMCPAlgorithmPropertiesPiecewiseLinear::CMCPAlgorithmPropertiesPiecewiseLinear(const CMCPAlgorithmSettings& settings)
    : CMCPAlgorithmPropertiesOfFit(settings) {}

CMCPAlgorithmPropertiesPiecewiseLinear::~CMCPAlgorithmPropertiesPiecewiseLinear() = default;

void CMCPAlgorithmPropertiesPiecewiseLinear::GetCurvePoints(const CMCPDivision& division, std::vector<float>& x,
                                                            std::vector<float>& y) const {
  const SMCPPiecewiseLinearFit& fit = GetFitFor(division);
  const float start = GetCurveStart();
  const float end = GetReferenceMaximum();
  x = {start};
  for (const float knot : fit.m_afKnotSpeeds) {
    // Strict on both sides, so that a knot at an end is not drawn twice: a range of 0 to 20 with
    // knots 0, 4, 9, 20 and 25 gives x = 0, 4, 9, 20. The points keep the order of the stored
    // knots, so x rises only if the knots do.
    if (knot > start && knot < end) {
      x.push_back(knot);
    }
  }
  x.push_back(end);
  // The caller's vector may hold an earlier curve; x was replaced by assignment, but y is only
  // appended to.
  y.clear();
  for (const float value : x) {
    y.push_back(fit.Evaluate(value));
  }
}

void CMCPAlgorithmPropertiesPiecewiseLinear::WriteReport(callbacks::CTextReport& report) const {
  WriteNestedReport(report, false, [&](std::int32_t y, std::int32_t t) {
    report.AddLine("Sector\tTime steps\tR2");
    // R2 is the one figure shown, because a curve of many knots has no slope or ratio to fill a
    // column.
    WriteSectorRows(report, *this, y, t, [&](const CMCPDivision& cell) { return "\t" + Fixed(GetFitFor(cell).m_fR2, 3); });
  });
}

}  // namespace aeolyx_engine_lib
