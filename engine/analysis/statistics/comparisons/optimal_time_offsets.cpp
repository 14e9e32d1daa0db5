/*
 * Pairs each listed dataset with the reference and keeps up to three lag correlations per pair,
 * one for each compared type. Generate builds the entries and fills their results; the getters
 * then read them back by entry index and type code, so they have nothing to report until it has
 * run. The getters by type find their result through GetResults, which turns a bad index, an
 * unknown type or a missing result into null, and each getter maps that null to a neutral value.
 * The recommended offset comes from the first result an entry has.
 */
#include "engine/analysis/statistics/comparisons/optimal_time_offsets.h"

#include "engine/analysis/statistics/correlation/cross_correlation_versus_lag.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The order matters twice: Generate calculates in it, and GetOptimalOffset takes the first type
// that has a result, so speed goes before direction and direction before temperature.
constexpr std::int32_t kComparedTypes[] = {ToCode(EMeasurementType::HWS), ToCode(EMeasurementType::WD), ToCode(EMeasurementType::TMP)};

const CDataColumn* FindPrimaryColumn(const CDataFrame& frame, std::int32_t type) {
  return frame.FindColumnByID(CDataFrameQuery(&frame).GetPrimaryColumnIDOfType(type));
}

void SetIdentity(SOptimalTimeOffsetEntry& entry, const CDataFrame& frame) {
  entry.m_sNickname = frame.GetMetadata().m_sNickname;
  entry.m_iColor = static_cast<std::int32_t>(frame.GetMetadata().m_crColor);
}

// Returns the slot itself, so that Generate can assign to it. Any type other than speed and
// direction lands in the temperature slot, so pass only values of kComparedTypes.
std::shared_ptr<CVizadivaCrossCorrelationVersusLag>& ResultOfType(SOptimalTimeOffsetEntry& entry,
                                                                  std::int32_t type) {
  if (type == ToCode(EMeasurementType::HWS)) {
    return entry.m_pSpeed;
  }
  return type == ToCode(EMeasurementType::WD) ? entry.m_pDirection : entry.m_pTemperature;
}

}  // namespace

CVizadivaOptimalTimeOffsets::~CVizadivaOptimalTimeOffsets() = default;

void CVizadivaOptimalTimeOffsets::Generate(const CWorkbook& workbook, const std::string& referenceID,
                                           const std::vector<std::string>& datasetIDs) {
  // A fresh entry drops the nickname and colour of an earlier run, which would otherwise remain
  // when the new reference is not found.
  m_Reference = SOptimalTimeOffsetEntry();
  m_Reference.m_sDatasetID = referenceID;
  m_aDatasets.clear();
  m_aDatasets.reserve(datasetIDs.size());
  for (const std::string& id : datasetIDs) {
    if (id != referenceID) {
      // An ID listed twice gets two entries. Name, colour and results stay empty here and are
      // filled in below if the datasets are found.
      m_aDatasets.push_back(SOptimalTimeOffsetEntry{id, {}, 0, nullptr, nullptr, nullptr});
    }
  }
  CDataset* reference = workbook.GetDataset(referenceID);
  if (reference != nullptr) {
    SetIdentity(m_Reference, *reference->m_pDataFrame);
    callbacks::CProgressTask progress(GetReceiver(), "", m_aDatasets.size(), callbacks::kDefaultProgressIntervalMs);
    for (SOptimalTimeOffsetEntry& entry : m_aDatasets) {
      if (const CDataset* dataset = workbook.GetDataset(entry.m_sDatasetID)) {
        const CDataFrame& compared = *dataset->m_pDataFrame;
        SetIdentity(entry, compared);
        // The reference on the compared dataset's grid, so that lags are
        // whole steps of it.
        const CDataFrame* referenceFrame = reference->GetResampledDataFrame(compared, GetReceiver());
        for (const std::int32_t type : kComparedTypes) {
          const CDataColumn* first = referenceFrame != nullptr ? FindPrimaryColumn(*referenceFrame, type) : nullptr;
          const CDataColumn* second = FindPrimaryColumn(compared, type);
          // The slot stays null, which the getters read as no result; the other types are still
          // tried.
          if (first == nullptr || second == nullptr) {
            continue;
          }
          ReportStatus("Calculating optimal time offset of '" + second->GetLabel(true) + "' vs '" +
                           first->GetLabel(true) + "'",
                       false);
          auto result = std::make_shared<CVizadivaCrossCorrelationVersusLag>();
          ResultOfType(entry, type) = result;
          result->Calculate(*first, *second);
        }
      }
      // Steps for a dataset that was not found too, as the task was sized by the number of
      // entries.
      progress.Step();
    }
  }
  // Clears the last status text, also when the reference was missing and nothing ran.
  ReportStatus("", false);
}

const CVizadivaCrossCorrelationVersusLag* CVizadivaOptimalTimeOffsets::GetResults(std::size_t index,
                                                                                  std::int32_t type) const {
  if (index >= m_aDatasets.size()) {
    return nullptr;
  }
  const SOptimalTimeOffsetEntry& entry = m_aDatasets[index];
  switch (static_cast<EMeasurementType>(type)) {
    case EMeasurementType::HWS:
      return entry.m_pSpeed.get();
    case EMeasurementType::WD:
      return entry.m_pDirection.get();
    case EMeasurementType::TMP:
      return entry.m_pTemperature.get();
    default:
      return nullptr;
  }
}

std::int64_t CVizadivaOptimalTimeOffsets::GetOptimalOffset(std::size_t index) const {
  for (const std::int32_t type : kComparedTypes) {
    if (const CVizadivaCrossCorrelationVersusLag* results = GetResults(index, type)) {
      // The first result decides alone. With a speed gain of 0.05 % and a direction gain of 2 %
      // the offset is 0, because speed is below the 0.1 % threshold and direction is not
      // consulted.
      return !results->m_aResults.empty() && results->GetImprovementPercent() >= kLeastIncreasePercent
                 ? results->GetBestLagMicroseconds()
                 : 0;
    }
  }
  return 0;
}

float CVizadivaOptimalTimeOffsets::GetOptimalOffsetMinutes(std::size_t index) const {
  // A lag of -1,800,000,000 microseconds gives -30 minutes.
  return static_cast<float>(GetOptimalOffset(index)) / static_cast<float>(kMicrosecondsPerMinute);
}

float CVizadivaOptimalTimeOffsets::GetOptimalOffsetHours(std::size_t index) const {
  return static_cast<float>(GetOptimalOffset(index)) / static_cast<float>(kMicrosecondsPerHour);
}

std::int64_t CVizadivaOptimalTimeOffsets::GetBestLag(std::size_t index, std::int32_t type) const {
  const CVizadivaCrossCorrelationVersusLag* results = GetResults(index, type);
  // The raw best lag, without the threshold of GetOptimalOffset, so it can differ from 0 where the
  // recommended offset is 0.
  return results != nullptr ? results->GetBestLagMicroseconds() : 0;
}

float CVizadivaOptimalTimeOffsets::GetRSquaredAtZeroLag(std::size_t index, std::int32_t type) const {
  return GetZeroLagRSquared(index, type).m_fRSquared;
}

CRSquared CVizadivaOptimalTimeOffsets::GetZeroLagRSquared(std::size_t index, std::int32_t type) const {
  const CVizadivaCrossCorrelationVersusLag* results = GetResults(index, type);
  return results != nullptr ? results->GetZeroLagResult() : CRSquared();
}

float CVizadivaOptimalTimeOffsets::GetMaxRSquared(std::size_t index, std::int32_t type) const {
  const CVizadivaCrossCorrelationVersusLag* results = GetResults(index, type);
  return results != nullptr ? results->GetBestRSquared() : 0.0f;
}

float CVizadivaOptimalTimeOffsets::GetRSquaredIncrease(std::size_t index, std::int32_t type) const {
  const CVizadivaCrossCorrelationVersusLag* results = GetResults(index, type);
  return results != nullptr ? results->GetImprovementPercent() : 0.0f;
}

}  // namespace aeolyx_engine_lib
