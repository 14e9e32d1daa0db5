// The tower-shading settings made from a data frame: the sensors with
// their booms, and the sensor pairs with their ratios by direction and the
// shaded sectors those show.
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/analysis/statistics/comparisons/vizadiva_data_column_comparison.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/editing/modifications/flags/tower_shading_sectors.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using CShading = CModSettingsFlagTowerShading;

// Goes from the frame through its dataset to the workbook and throws when either link is null, so
// callers get a reference they need not test. The workbook keeps ownership.
const CWorkbook& OwnerWorkbook(const CDataFrame& frame) {
  const CDataset* dataset = frame.GetDataset();
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    throw std::runtime_error("NO OWNER WORKBOOK IN CDataFrame::GetParentWorkbook");
  }
  return *dataset->m_pWorkbook;
}

// An ID the frame doesn't hold gives an empty label instead of an error.
std::string LabelOf(const CDataFrame& frame, const std::string& columnID) {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  return column != nullptr ? column->GetLabel(false) : std::string();
}

}  // namespace

// Fills the sector ratios and the step-by-step ratios from one shared filter, so both describe the
// same data. The workbook lookup comes first: a frame without one throws before the pair is
// touched.
void CShading::CSensorPairData::Calculate(const CDataFrame& frame) {
  const CWorkbook& workbook = OwnerWorkbook(frame);
  CFilterCriteria filter(frame);
  // Data already flagged as shaded is what the ratios look for.
  filter.m_flagCriterion.IncludeFlag(frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading);
  const CDataColumn* a = frame.FindColumnByID(m_idSpeedColumnA);
  const CDataColumn* b = frame.FindColumnByID(m_idSpeedColumnB);
  const CDataColumn* direction = frame.FindColumnByID(m_idDirectionColumn);
  // The comparison below is handed only keys and the workbook, so each column must be found there
  // as well as in the frame.
  if (a == nullptr || b == nullptr || direction == nullptr || workbook.GetDataColumn(a->GetTriKey()) == nullptr ||
      workbook.GetDataColumn(b->GetTriKey()) == nullptr || workbook.GetDataColumn(direction->GetTriKey()) == nullptr) {
    return;
  }
  CVizadivaSettingsDataColumnComparison comparison;
  comparison.m_kFirstColumn = a->GetTriKey();
  comparison.m_kSecondColumn = b->GetTriKey();
  comparison.m_kDirectionColumn = direction->GetTriKey();
  comparison.m_Criteria = filter;
  m_RatioBySector.Generate(workbook, comparison);
  // Emptied only after the column checks, so the early return above keeps the earlier ratios,
  // while a repeated run replaces them instead of appending.
  m_afRatios.clear();
  m_afDirections.clear();
  // The three columns are read step by step where all of them hold a
  // value, so that each ratio keeps the direction of its own step.
  const CSegmentChain steps = GetFilteredSegmentChain(frame, {a->GetID(), b->GetID(), direction->GetID()}, filter);
  const std::vector<float>& first = a->GetValues();
  const std::vector<float>& second = b->GetValues();
  const std::vector<float>& directions = direction->GetValues();
  bool read = false;
  for (const CSegment& segment : steps.GetSegments()) {
    // Segment ends are inclusive. The start is raised to 0 before the cast to an unsigned index,
    // and the end is cut at the length of A's values.
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0);
         i <= segment.m_iLast && static_cast<std::size_t>(i) < first.size(); ++i) {
      const auto at = static_cast<std::size_t>(i);
      // Set before B is tested, so a run whose steps all have B at 0 or below still counts as
      // calculated, with no ratios.
      read = true;
      // Avoids dividing by zero and negative ratios. With A = 2, 9, 4 and B = 1, 0, -2 only the
      // first step passes and stores 2 / 1 = 2 with its direction. Both lists grow together, so
      // equal indexes belong to the same step.
      if (second[at] > 0.0f) {
        m_afRatios.push_back(first[at] / second[at]);
        m_afDirections.push_back(directions[at]);
      }
    }
  }
  if (read) {
    m_bCalculated = true;
  }
}

// Rebuilds the list from scratch, so edits made to earlier sensors are lost.
void CShading::GenerateSensors(const CDataFrame& frame) {
  const std::int32_t width = GetUserPreferences().GetDefaultShadedSegmentWidth();
  m_aSensors.clear();
  for (const CDataColumn* speed : frame.GetColumns()) {
    if (speed->IsCalculated() || speed->GetMeasurementType() != EMeasurementType::HWS ||
        speed->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
      continue;
    }
    const CDataColumn* direction = frame.GetSpy().FindDirectionColumnForColumn(speed->GetID());
    if (direction == nullptr) {
      continue;
    }
    // Added only once a direction column is known, so no half-filled sensor enters the list. The
    // reference holds until the next emplace_back.
    CSensorData& sensor = m_aSensors.emplace_back();
    sensor.m_idSpeedColumn = speed->GetID();
    sensor.m_sSpeedColumnLabel = speed->GetLabel(false);
    sensor.m_idDirectionColumn = direction->GetID();
    sensor.m_sDirectionColumnLabel = direction->GetLabel(false);
    sensor.m_aBoomOrientations = GetBoomOrientations(frame, *speed);
    sensor.m_iShadedSectorWidth = width;
  }
}

void CShading::GenerateSensorPairs(const CDataFrame& frame) {
  const std::int32_t width = GetUserPreferences().GetDefaultShadedSegmentWidth();
  // Destroys the old pairs; pointers to them taken earlier become invalid.
  m_apSensorPairs.clear();
  for (const auto& [first, second] :
       frame.GetSpy().GetSpeedColumnPairsAtSameHeight(frame.GetMetadata().m_fColocationThreshold)) {
    auto pair = std::make_unique<CSensorPairData>();
    pair->m_idSpeedColumnA = first;
    pair->m_sSpeedColumnALabel = LabelOf(frame, first);
    pair->m_idSpeedColumnB = second;
    pair->m_sSpeedColumnBLabel = LabelOf(frame, second);
    pair->m_iSensorAShadedSectorWidth = width;
    pair->m_iSensorBShadedSectorWidth = width;
    // One direction column serves both sensors, chosen for the first of the two.
    if (const CDataColumn* direction = frame.GetSpy().FindDirectionColumnForColumn(first)) {
      // Must come before Calculate, because changing the direction column clears the calculated
      // flag.
      pair->SetDirectionColumn(direction->GetID());
      pair->m_sDirectionColumnLabel = direction->GetLabel(false);
    }
    pair->Calculate(frame);
    // Reads the sector ratios Calculate has just filled. Shading of A lowers A / B and shading of
    // B raises it: a dip near 280 degrees and a peak near 100 give centres of about 280 for A and
    // 100 for B.
    const SShadedCentres centres = FindShadedSectorCentres(pair->m_RatioBySector);
    pair->m_fSensorAShadedSectorCenter = centres.m_fSensorA;
    pair->m_fSensorBShadedSectorCenter = centres.m_fSensorB;
    m_apSensorPairs.push_back(std::move(pair));
  }
  // Waits until the loop is done, since the colours depend on the final number of pairs.
  const std::vector<std::uint32_t> colours = GetSensorPairColors(m_apSensorPairs.size());
  // Bounded by both sizes; a pair without a matching colour would keep its default 0.
  for (std::size_t i = 0; i < m_apSensorPairs.size() && i < colours.size(); ++i) {
    m_apSensorPairs[i]->m_iColor = colours[i];
  }
}

}  // namespace aeolyx_engine_lib
