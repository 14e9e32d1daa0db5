/*
 * Pairs the wind shear profiles of a remote-sensing device with those of its reference by their
 * two heights and turns each pairing into a comparison row. Generate settles one filter and one
 * time grid for both sides, has each caboodle build its profiles from its own frame, then calls
 * BuildComparisonRows, which reads nothing but the two profile lists. A profile that does not have
 * exactly two heights carries -1 for both through the matching and the row making.
 */
#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"

#include <algorithm>
#include <sstream>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/shear_enums.h"

namespace aeolyx_engine_lib {
namespace {

// Negative heights mean that the profile does not have exactly two; FillSide tests the first for
// this.
struct SProfileHeights {
  float m_fFirst = -1.0f;
  float m_fSecond = -1.0f;
};

// The two heights of a two-height profile, in the order of its
// measurements: paired sensors within the profile's tolerance of each
// other stand at one height.
SProfileHeights GetTwoHeights(const CVizadivaWindShearProfile& profile) {
  // Keeps the first measurement of each height, and later ones are compared with those kept. At a
  // tolerance of 1, the heights 40, 40.2, 80 and 80.2 leave 40 and 80. One or three distinct
  // heights give the -1 pair.
  std::vector<float> heights;
  for (const CVizadivaWindShearProfile::CMeasurement& measurement : profile.GetMeasurements()) {
    const bool bKnown = std::any_of(heights.begin(), heights.end(), [&](float height) {
      return CompareWithTolerance(height, measurement.m_fHeight, profile.GetHeightTolerance()) == 0;
    });
    if (!bKnown) {
      heights.push_back(measurement.m_fHeight);
    }
  }
  return heights.size() == 2 ? SProfileHeights{heights[0], heights[1]} : SProfileHeights{};
}

// Compares first with first and second with second, so 80/40 does not match 40/80. Two profiles
// without two heights both hold -1 and so match each other.
bool HaveSameHeights(const CVizadivaWindShearProfile& a, const CVizadivaWindShearProfile& b, float tolerance) {
  const SProfileHeights ha = GetTwoHeights(a);
  const SProfileHeights hb = GetTwoHeights(b);
  return CompareWithTolerance(ha.m_fFirst, hb.m_fFirst, tolerance) == 0 &&
         CompareWithTolerance(ha.m_fSecond, hb.m_fSecond, tolerance) == 0;
}

// One side of a row from a profile with exactly two measurements.
void FillSide(const CVizadivaWindShearProfile& profile, std::string& heights, std::int32_t& steps, float& exponent) {
  const SProfileHeights h = GetTwoHeights(profile);
  // Leaves the row's defaults: no heights text, 0 steps and the missing exponent. The empty
  // profile of an unmatched side ends here.
  if (h.m_fFirst < 0.0f) {
    return;
  }
  std::ostringstream text;
  text << h.m_fFirst << "m & " << h.m_fSecond << "m";
  heights = text.str();
  steps = profile.HaveEqualTimeStepCounts() ? static_cast<std::int32_t>(profile.GetFirstMeasurementTimeSteps()) : -1;
  // A count of 0 rules the exponent out; -1, for unequal counts, still lets a valid fit through.
  exponent = steps != 0 && profile.HasValidShearParameters() ? profile.GetShearParameters().m_fParameter : MissingValue;
}

SShearComparisonRow MakeRow(const CVizadivaWindShearProfile& rsd, const CVizadivaWindShearProfile& reference) {
  SShearComparisonRow row;
  FillSide(rsd, row.m_sRSDHeights, row.m_iRSDTimeSteps, row.m_fRSDShearExponent);
  FillSide(reference, row.m_sReferenceHeights, row.m_iReferenceTimeSteps, row.m_fReferenceShearExponent);
  // The device's exponent is the divisor, so one of 0 leaves the difference at its default. 0.2
  // against 0.15 gives 0.05 / 0.2 = 0.25.
  if (row.m_fRSDShearExponent != MissingValue && row.m_fReferenceShearExponent != MissingValue &&
      row.m_fRSDShearExponent != 0.0f) {
    row.m_fDifference = (row.m_fRSDShearExponent - row.m_fReferenceShearExponent) / row.m_fRSDShearExponent;
  }
  return row;
}

const CDataFrame* CurrentFrameOf(const CWorkbook& workbook, const std::string& datasetID) {
  const CDataset* dataset = workbook.GetDataset(datasetID);
  return dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
}

// The dataset's current frame on the filter's grid (resampled when its own
// lies elsewhere); its current frame when the filter has no grid.
const CDataFrame* FrameOnGrid(const CWorkbook& workbook, const std::string& datasetID, const CFilterCriteria& filter,
                              const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CDataset* dataset = workbook.GetDataset(datasetID);
  return dataset != nullptr && dataset->m_pDataFrame != nullptr
             ? dataset->GetResampledDataFrame(filter.GetTimeContext(), receiver)
             : nullptr;
}

}  // namespace

CVizadivaWindShearProfileKitAndCaboodle::~CVizadivaWindShearProfileKitAndCaboodle() = default;

bool CVizadivaWindShearProfileKitAndCaboodle::Generate(const CWorkbook& workbook,
                                                       const SRSDComparisonSettings& settings,
                                                       const CFilterCriteria& filter) {
  m_RSDCaboodle.SetCallbackReceiver(GetReceiver());
  m_ReferenceCaboodle.SetCallbackReceiver(GetReceiver());
  const CWorkbookQuery query(&workbook);
  m_sRSDName = query.GetDatasetNickname(settings.m_RSDDataset.m_idDataset);
  m_sReferenceName = query.GetDatasetNickname(settings.m_ReferenceDataset.m_idDataset);
  // Across datasets both profiles are read over the pairs, on the
  // reference's grid with the device's frame resampled onto it.
  CFilterCriteria working = settings.ForConcurrentSteps(workbook, filter);
  if (filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS) {
    const CSegmentChain together =
        GetFilteredSegmentChainForKeys(workbook, settings.m_akColumns, working, GetReceiver());
    // The chain has to be computed before the reset, while working still holds the filter's
    // conditions; afterwards the chain stands for them on both sides.
    working.Reset();
    working.SetSegmentChain(together);
  }
  const CDataFrame* rsdFrame = FrameOnGrid(workbook, settings.m_RSDDataset.m_idDataset, working, GetReceiver());
  const CDataFrame* referenceFrame =
      FrameOnGrid(workbook, settings.m_ReferenceDataset.m_idDataset, working, GetReceiver());
  // Checked before either caboodle generates, so a missing frame leaves both profile lists and the
  // rows as they were.
  if (rsdFrame == nullptr || referenceFrame == nullptr) {
    return false;
  }
  m_RSDCaboodle.GenerateVizadivasForCombinations(
      *rsdFrame, MakeWindShearSettingsForDataset(workbook, working, false, settings.m_RSDDataset));
  m_ReferenceCaboodle.GenerateVizadivasForCombinations(
      *referenceFrame, MakeWindShearSettingsForDataset(workbook, working, false, settings.m_ReferenceDataset));
  return BuildComparisonRows();
}

bool CVizadivaWindShearProfileKitAndCaboodle::BuildComparisonRows() {
  m_aRows.clear();
  const auto& rsd = m_RSDCaboodle.m_lstVizadivas;
  const auto& reference = m_ReferenceCaboodle.m_lstVizadivas;
  // Stands for the absent side of a row, and its address marks a device profile that has no
  // partner yet.
  const CVizadivaWindShearProfile empty;
  // The tolerance below comes from the first device profile, so an empty device list has to be
  // handled before it.
  if (rsd.empty()) {
    for (const auto& entry : reference) {
      m_aRows.push_back(MakeRow(empty, entry.m_Vizadiva));
    }
    return !m_aRows.empty();
  }
  const float tolerance = rsd.front().m_Vizadiva.GetHeightTolerance();
  std::vector<bool> matched(reference.size(), false);
  for (const auto& entry : rsd) {
    const CVizadivaWindShearProfile* partner = &empty;
    for (std::size_t r = 0; r < reference.size(); ++r) {
      if (HaveSameHeights(entry.m_Vizadiva, reference[r].m_Vizadiva, tolerance)) {
        // The first match becomes the partner, but each match is marked, so a second reference
        // profile at the same heights gets no row of its own. Profiles already marked are still
        // searched, which lets one reference partner several device profiles.
        if (partner == &empty) {
          partner = &reference[r].m_Vizadiva;
        }
        matched[r] = true;
      }
    }
    m_aRows.push_back(MakeRow(entry.m_Vizadiva, *partner));
  }
  for (std::size_t r = 0; r < reference.size(); ++r) {
    if (!matched[r]) {
      m_aRows.push_back(MakeRow(empty, reference[r].m_Vizadiva));
    }
  }
  return true;
}

CVizadivaSettingsWindShear CVizadivaWindShearProfileKitAndCaboodle::MakeWindShearSettingsForDataset(
    const CWorkbook& workbook, const CFilterCriteria& filter, bool enforce,
    const CRSDComparisonDatasetSettings& dataset) {
  CVizadivaSettingsWindShear settings(workbook, filter, enforce);
  const CDataFrame* frame = CurrentFrameOf(workbook, dataset.m_idDataset);
  if (frame == nullptr) {
    return settings;
  }
  // The flat list serves to look up the column keys; a column in two groups appears twice, as L800
  // does for {L400, L800} and {L600, L800}. The grouping itself is handed over separately below.
  std::vector<std::string> ids;
  for (const std::vector<std::string>& group : dataset.m_aasShearColumnIDs) {
    ids.insert(ids.end(), group.begin(), group.end());
  }
  settings.InitialiseFromDataFrame(*frame, CDataFrameQuery(frame).GetColumnKeysFromIDs(ids), false);
  // Set after InitialiseFromDataFrame, so that nothing it fills in can replace the mean or the
  // combinations.
  settings.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::TIME_SERIES_MEAN);
  settings.SetTwoHeightColumnCombinations(dataset.m_aasShearColumnIDs);
  return settings;
}

}  // namespace aeolyx_engine_lib
