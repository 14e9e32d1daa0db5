// A representative year: years generated after the source by gap filling,
// the most typical of them kept, put on the requested grid and matched to
// the source's distributions.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/analysis/statistics/longterm/vizadiva_typicality.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/representative_year_derived_columns.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

constexpr std::int64_t kMostMinutes = 1440;

bool IsMeanDirection(const CDataColumn& column) {
  return column.GetType() == ToCode(EMeasurementType::WD) && column.GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
}
bool IsSpeedDeviation(const CDataColumn& column) {
  return column.GetType() == ToCode(EMeasurementType::HWS) && column.GetSubtype() == ToCode(EMeasurementSubtype::SD);
}

// The instant before the end: the last one a range holds (the end itself
// when the range is empty).
SDateTime LastInstant(const CDateRange& range) {
  return date_time_functions::IsBefore(range.GetStart(), range.GetEnd())
             ? date_time_functions::AddTicks(range.GetEnd(), -1)
             : range.GetEnd();
}

// The listed columns and what gap filling needs to fill them: the speed of
// a mean direction, the mean of a speed deviation; sorted, each once.
std::vector<std::string> ColumnsToGenerate(const CDataFrame& source, const std::vector<std::string>& listed) {
  std::vector<std::string> ids = listed;
  for (const std::string& id : listed) {
    const CDataColumn* column = source.FindColumnByID(id);
    if (column == nullptr) {
      continue;
    }
    const CDataColumn* helper = IsMeanDirection(*column)    ? column->GetAssociatedColumn()
                                : IsSpeedDeviation(*column) ? column->GetLinkedColumn(1)
                                                            : nullptr;
    if (helper != nullptr) {
      ids.push_back(helper->GetID());
    }
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// The columns the generated years are ranked by: what the record holds.
// A listed calculated column is filled in with the years like a stored one
// and computed from the chosen year's own values only at the end, so it
// takes no part; the stored columns the calculated ones read stand in when
// no stored column is listed, and the listed columns themselves when the
// record holds none of those either.
std::vector<std::string> ColumnsToRank(const CDataFrame& source, const std::vector<std::string>& listed,
                                       const std::vector<std::string>& storedInputs) {
  std::vector<std::string> ranked;
  for (const std::string& id : listed) {
    const CDataColumn* column = source.FindColumnByID(id);
    if (column != nullptr && !column->IsCalculated()) {
      ranked.push_back(id);
    }
  }
  if (ranked.empty()) {
    ranked = storedInputs;
  }
  return ranked.empty() ? listed : ranked;
}

// The whole steps of the grid that overlap the range.
CDateRange StepsOverlapping(const ITimeContext& grid, const CDateRange& range) {
  const std::int64_t first = date_time_functions::GetTimeStepIndex(grid, range.GetStart());
  const std::int64_t last = date_time_functions::GetTimeStepIndex(grid, LastInstant(range));
  return CDateRange(date_time_functions::GetTimeStamp(grid, first, 0), date_time_functions::GetTimeStamp(grid, last, 3));
}

// The whole steps of the grid that lie within the range. On a grid off the
// calendar (steps on the half hour) a step straddles New Year, and the
// years of those steps must not become candidates: one of them holds the
// source's own data.
CDateRange StepsWithin(const ITimeContext& grid, const CDateRange& range) {
  std::int64_t first = date_time_functions::GetTimeStepIndex(grid, range.GetStart());
  if (date_time_functions::IsBefore(date_time_functions::GetTimeStamp(grid, first, 0), range.GetStart())) {
    ++first;
  }
  std::int64_t last = date_time_functions::GetTimeStepIndex(grid, LastInstant(range));
  if (date_time_functions::IsBefore(range.GetEnd(), date_time_functions::GetTimeStamp(grid, last, 3))) {
    --last;
  }
  return CDateRange(date_time_functions::GetTimeStamp(grid, first, 0), date_time_functions::GetTimeStamp(grid, last, 3));
}

// The frame cut to the steps that overlap the range. Steps are removed by
// position, so that a year starting or ending without data keeps its
// length.
void CropToDateRange(IDataFrameChangerBase& changer, const CDateRange& range) {
  const CDataFrame& frame = changer.GetDataFrame();
  const std::int64_t count = frame.GetNumberOfTimeSteps();
  const std::int64_t first = std::clamp<std::int64_t>(date_time_functions::GetTimeStepIndex(frame, range.GetStart()), 0, count);
  const std::int64_t end =
      std::clamp<std::int64_t>(date_time_functions::GetTimeStepIndex(frame, LastInstant(range)) + 1, first, count);
  if (end < count) {
    changer.RemoveTimeStepsAtEnd(static_cast<std::uint64_t>(count - end));
  }
  if (first > 0) {
    changer.RemoveTimeStepsAtStart(static_cast<std::uint64_t>(first));
  }
}

// The gap filling's seed, made from the record: its grid and the values of
// the columns filled. The same data give the same year on every run.
std::int32_t SeedOfTheRecord(const CDataFrame& source, const std::vector<std::string>& columns) {
  std::string key = std::to_string(source.GetReferenceDate().GetTicks()) + " " + std::to_string(source.GetTimeStep()) +
                    " " + std::to_string(source.GetNumberOfTimeSteps());
  for (const std::string& id : columns) {
    const CDataColumn* column = source.FindColumnByID(id);
    if (column == nullptr) {
      continue;
    }
    // FNV-1a over the values' bits, a word at a time.
    std::uint64_t mixed = 14695981039346656037ull;
    for (const float value : column->GetValues()) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &value, sizeof bits);
      mixed = (mixed ^ bits) * 1099511628211ull;
    }
    key += " " + id + "=" + std::to_string(mixed);
  }
  return utilities::DeriveSeed(0, key);
}

}  // namespace

std::int32_t CWorkhorseDownsample::GenerateRepresentativeYear(const CDataFrame& source,
                                                              const CVizadivaSettingsRepresentativeYear& settings,
                                                              CDataFrame& target) {
  if (settings.m_iTimeStepMinutes <= 0 || settings.m_iTimeStepMinutes > kMostMinutes || settings.m_iYears <= 0) {
    return CWorkhorseDownsample::REPRESENTATIVE_YEAR_FAILED;
  }
  if (settings.m_aidColumns.empty()) {
    return CWorkhorseDownsample::REPRESENTATIVE_YEAR_NO_COLUMNS;
  }
  ReportStatus("Generating representative year", false);

  // The generated years follow the calendar year of the source's last
  // instant, on the wall clock of the source's reference date.
  const SDateTime& zone = source.GetReferenceDate();
  const auto lastYear =
      static_cast<std::int32_t>(date_time_functions::BreakDownDateTime(LastInstant(source.GetDateRange())).tm_year + 1900);
  const auto years = static_cast<std::int32_t>(settings.m_iYears);
  const CDateRange generation(CDateRange::Year(lastYear + 1, zone).GetStart(),
                              CDateRange::Year(lastYear + years, zone).GetEnd());
  const CDateRange generated = StepsOverlapping(source, generation);
  // A listed calculated column is computed from the year's own values in
  // the end: what it reads is generated too.
  CRepresentativeYearDerivedColumns derived(source, settings.m_aidColumns);
  std::vector<std::string> generatedIDs = settings.m_aidColumns;
  const std::vector<std::string> inputs = derived.GetUnlistedStoredInputs();
  generatedIDs.insert(generatedIDs.end(), inputs.begin(), inputs.end());
  const std::vector<std::string> columnsToFill = ColumnsToGenerate(source, generatedIDs);

  {
    CDataFrameChangerComplete changer(target);
    changer.SetCallbackReceiver(GetReceiver());
    target.Clear();
    changer.AssignDataFrame(source);
    changer.FillEmptyDatasetIDsInColumnLinks();
    target.GetFlagManagerForWriting(changer.WriteKey()).AssignDefaultSpecialPurposeFlags();
    changer.ExtendToStartDate(generated.GetStart());
    // To the end of the last step that overlaps the years: extending to
    // their end would drop a partial last step.
    changer.ExtendToEndDate(generated.GetEnd());
    derived.KeepDefinitions(target);
    changer.FreezeCalculatedColumns();
  }
  if (target.GetDataset() == nullptr) {
    return CWorkhorseDownsample::REPRESENTATIVE_YEAR_FAILED;
  }

  CModSettingsReconstruction fill;
  fill.ResetForDataset(target.GetDataset());
  fill.m_eMechanism = EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
  fill.m_bFlagReconstructedData = false;
  fill.m_dateRange = COptionalDateRange(generated);
  fill.m_asColumnsToReconstruct = columnsToFill;
  CModResultsReconstruction fillResults;
  CWorkhorseReconstruction reconstruction;
  reconstruction.SetCallbackReceiver(GetReceiver());
  reconstruction.SetRunSeed(SeedOfTheRecord(source, columnsToFill));
  // Only the filled values are read: the records need no statistics.
  reconstruction.SetRecordStatistics(false);
  const std::int32_t filled = reconstruction.ReconstructDataset(target, fill, fillResults).m_iResult;
  if (filled == CWorkhorseDownsample::REPRESENTATIVE_YEAR_CANCELLED ||
      filled == CWorkhorseDownsample::REPRESENTATIVE_YEAR_FAILED) {
    return filled;
  }
  // A fill the user cancelled leaves years half made: no year is chosen
  // from them, and the cancel is no failure.
  if (IsCancelled()) {
    return CWorkhorseDownsample::REPRESENTATIVE_YEAR_CANCELLED;
  }

  const std::vector<std::string> ranked = ColumnsToRank(source, settings.m_aidColumns, inputs);
  CVizadivaTypicality typicality;
  if (!typicality.Calculate(source, settings.m_FilterCriteria, ranked)) {
    return CWorkhorseDownsample::REPRESENTATIVE_YEAR_FAILED;
  }
  CFilterCriteria generationFilter(settings.m_FilterCriteria);
  generationFilter.GetTimeCriterionForChange().RestrictToDateRange(StepsWithin(source, generation));
  CVizadivaTypicalityTest test;
  const bool tested = test.Calculate(target, generationFilter, ranked, typicality);
  if (IsCancelled()) {
    return CWorkhorseDownsample::REPRESENTATIVE_YEAR_CANCELLED;
  }
  if (!tested || test.GetMostTypicalYear() < 0) {
    return CWorkhorseDownsample::REPRESENTATIVE_YEAR_FAILED;
  }
  const CDateRange year = CDateRange::Year(static_cast<std::int32_t>(test.GetMostTypicalYear()), zone);

  {
    CDataFrameChangerComplete changer(target);
    changer.SetCallbackReceiver(GetReceiver());
    // The listed columns stay, and what the calculated ones among them read
    // until they are computed.
    const std::vector<std::string> ids = target.GetColumnIDs();
    bool deleted = false;
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
      if (!derived.IsKept(*id)) {
        deleted = changer.RemoveColumn(*id) || deleted;
      }
    }
    if (deleted) {
      changer.PruneColumnLinks();
    }
    CropToDateRange(changer, year);
  }

  const CTimeContext grid(year.GetStart(), settings.m_iTimeStepMinutes * kMicrosecondsPerMinute);
  if (!date_time_functions::AreTimeContextsCompatible(target, grid)) {
    // Every step of the year is resampled, flagged ones too.
    CFilterCriteria resamplingFilter(settings.m_FilterCriteria);
    resamplingFilter.m_flagCriterion.m_bApply = false;
    resamplingFilter.m_sectorCriteria.m_aSectors.clear();
    resamplingFilter.ClearDataCriteria();
    resamplingFilter.GetTimeCriterionForChange().Reset();
    CDataFrame resampled(target.GetDataset());
    ResampleDataFrame(resampled, target, grid, resamplingFilter, false);
    if (resampled.GetTimeStep() <= 0) {
      return CWorkhorseDownsample::REPRESENTATIVE_YEAR_FAILED;
    }
    {
      CDataFrameChangerDoNothingOnDestruction changer(target);
      target.TakeContentsFrom(resampled);
      target.GetResampledForWriting(changer.WriteKey()) = true;
    }
    // Steps that straddled New Year on the old grid give the new grid steps
    // of the neighbouring years: the result holds the year alone.
    const CDateRange resampledRange = target.GetDateRange();
    if (date_time_functions::IsBefore(resampledRange.GetStart(), year.GetStart()) ||
        date_time_functions::IsBefore(year.GetEnd(), resampledRange.GetEnd())) {
      CDataFrameChangerComplete changer(target);
      changer.SetCallbackReceiver(GetReceiver());
      CropToDateRange(changer, year);
    }
  }
  MatchDistributionsToSource(source, settings, target);
  derived.RecalculateIn(target, GetReceiver());
  if (IsCancelled()) {
    return CWorkhorseDownsample::REPRESENTATIVE_YEAR_CANCELLED;
  }
  return CWorkhorseDownsample::REPRESENTATIVE_YEAR_GENERATED;
}

}  // namespace aeolyx_engine_lib
