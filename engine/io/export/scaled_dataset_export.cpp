/*
 * Copies an adjustment's scaled frame into a workbook of its own, exports that as text and builds
 * the proposed file titles. ExportScaledDataset turns the adjustment down before any copying when
 * it has no scaled frame or no known location, then names the dataset, fills its frame, adds it to
 * the workbook, groups the new columns by height and runs the exporter. The adjustment comes in as
 * const throughout, so IDs and nicknames change in the copy alone. GetAggregatedExportPath builds
 * on GetDefaultExportFileTitle, where an empty title means that no file can be proposed yet.
 */
#include "engine/io/export/scaled_dataset_export.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// A plain file name: separators and parent references cannot leave the
// chosen folder.
std::string AsPlainFileName(std::string title) {
  for (char& c : title) {
    if (c == '/' || c == '\\') {
      c = '_';
    }
  }
  // Each pass shortens the title by one character, so the loop ends. The search restarts at the
  // front, and "..." becomes "_.".
  for (std::size_t at = title.find(".."); at != std::string::npos; at = title.find("..")) {
    title.replace(at, 2, 1, '_');
  }
  return title;
}

// Three significant digits, no decimals from 100 on, with digit grouping.
std::string HeightText(float metres) {
  // A height of 80 has order of magnitude 1, which leaves one decimal and gives "80.0". For 120
  // the order is 2, no decimals remain and the text is "120".
  const int decimals = 2 - utilities::GetOrderOfMagnitude(std::fabs(metres));
  char text[64];
  if (decimals > 0) {
    std::snprintf(text, sizeof(text), "%*.*f", decimals + 2, decimals, static_cast<double>(metres));
  } else {
    std::snprintf(text, sizeof(text), "%1.0f", static_cast<double>(metres));
  }
  std::string grouped = text;
  utilities::InsertDigitGrouping(grouped);
  return grouped;
}

}  // namespace

std::int32_t ExportScaledDataset(const CLongTermAdjustment& adjustment, const std::string& path, bool useBKROValues) {
  if (adjustment.m_pScaledFrame == nullptr) {
    return kScaledExportNothingToWrite;
  }
  // The MM2 file's position is two numbers: a site never located has none.
  if (!adjustment.m_pScaledFrame->GetMetadata().m_location.IsKnown()) {
    return kScaledExportLocationNotKnown;
  }
  CWorkbook workbook;
  auto dataset = std::make_unique<CDataset>(&workbook);
  const std::string title = file_functions::GetFileTitleFromPath(path);
  // The ID is set before the frame is assigned, so it is in place when the empty dataset IDs in
  // the column links are filled below.
  CDatasetChanger(*dataset).SetDatasetID(title.empty() ? adjustment.m_sTargetDatasetID : title);
  {
    CDataFrameChangerDoNothingOnDestruction changer(*dataset->m_pDataFrame);
    changer.AssignDataFrame(*adjustment.m_pScaledFrame);
    // The scaled frame's automatic nickname was made from the onsite
    // dataset's ID; the written dataset is named from its own.
    dataset->m_pDataFrame->GetMetadataForWriting(changer.WriteKey()).DropAutomaticNickname();
    changer.FillEmptyDatasetIDsInColumnLinks();
    dataset->m_pDataFrame->GetFlagManagerForWriting(changer.WriteKey()).AssignDefaultSpecialPurposeFlags();
    changer.RecalculateStaleCalculatedColumns();
  }
  // The dataset is handed to the workbook here. The rest of the function reaches it through this
  // pointer and no longer through the local one.
  CDataset* added = nullptr;
  {
    CWorkbookChanger changer(workbook);
    added = workbook.AddDataset(dataset);
    changer.AssignDatasetNicknames();
  }
  std::vector<std::string> speeds;
  std::vector<std::string> directions;
  std::vector<std::string> temperatures;
  // Without new columns the three lists stay empty. Their sizes then agree, and the exporter runs
  // with no height groups.
  if (adjustment.m_pNewColumns != nullptr) {
    for (const auto& result : adjustment.m_pNewColumns->m_aResults) {
      // Just the means enter the lists, in the order of the results. That order matters, because
      // entry i of each list is later taken to belong to the same height.
      if (result.m_iSubtype != ToCode(EMeasurementSubtype::MEAN)) {
        continue;
      }
      if (result.m_iType == ToCode(EMeasurementType::HWS)) {
        speeds.push_back(result.m_idColumn);
      } else if (result.m_iType == ToCode(EMeasurementType::WD)) {
        directions.push_back(result.m_idColumn);
      } else if (result.m_iType == ToCode(EMeasurementType::TMP)) {
        temperatures.push_back(result.m_idColumn);
      }
    }
  }
  // The loop below reads directions[i] for each speed, so two speeds with one direction would read
  // past the end of the list.
  if (directions.size() != speeds.size()) {
    return kScaledExportDirectionsMismatch;
  }
  const CDataFrame& frame = *added->m_pDataFrame;
  // Temperatures are written for all heights or for none. With three speeds and two temperatures
  // nothing tells which height lacks one, so both are dropped.
  const bool withTemperatures = temperatures.size() == speeds.size();
  SFileExportSettings settings;
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    SFileExportSettings::SLayoutraColumnIDs set;
    // A column that the frame does not hold leaves its ID unset, but the group is still added, so
    // there is one group per new speed.
    if (const CDataColumn* speed = frame.FindColumnByID(speeds[i])) {
      set.m_idSpeed = speeds[i];
      // Link 6 is preferred, and link 7 is tried just when 6 gives no column.
      const CDataColumn* turbulence = speed->GetLinkedColumn(6);
      if (turbulence == nullptr) {
        turbulence = speed->GetLinkedColumn(7);
      }
      if (turbulence != nullptr) {
        set.m_idTurbulence = turbulence->GetID();
      }
    }
    if (frame.FindColumnByID(directions[i]) != nullptr) {
      set.m_idDirection = directions[i];
    }
    if (withTemperatures && frame.FindColumnByID(temperatures[i]) != nullptr) {
      set.m_idTemperature = temperatures[i];
    }
    settings.m_layoutraHeightGroups.push_back(set);
  }
  settings.m_asDatasetIDs = workbook.GetDatasetIDs(false);
  settings.m_eFormat = EExportKind::LAYOUTRA;
  settings.m_sFileName = path;
  settings.m_bLayoutraUseBKROValues = useBKROValues;
  settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  // This range has a single start and end. Months left out between them are made known separately,
  // through the steps with data below.
  settings.m_drSpecifiedDateRange = adjustment.GetSelectedMonthsDateRange();
  CWorkbookExporter exporter(workbook, settings);
  exporter.SetCallbackReceiver(adjustment.GetReceiver());
  // The months left out are flagged in every column: their rows are
  // missing throughout.
  exporter.SetStepsWithData(std::make_shared<const CSegmentChain>(adjustment.GetSelectedMonthsSegmentChain()));
  switch (exporter.ExportToTextFile(false, nullptr)) {
    case kExportSucceeded:
      return kScaledExportWritten;
    case kExportFailed:
      return kScaledExportFailed;
    default:
      return kScaledExportNothingToWrite;
  }
}

// For the ID "M/1", one height of 80 metres and 12 selected months the scaled title is
// "M_1_80.0mHH_12_months".
std::string GetDefaultExportFileTitle(const CLongTermAdjustment& adjustment, bool scaled) {
  const CDataFrame* target = adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME);
  if (target == nullptr || target->GetDataset() == nullptr) {
    return "";
  }
  const std::string id = AsPlainFileName(adjustment.m_sTargetDatasetID);
  if (!scaled) {
    return id;
  }
  const CZKPathwayInputs* inputs = adjustment.m_pPathwayInputs.get();
  // The order of these tests guards each pointer before it is followed, and the last one makes
  // heights.front() below valid.
  if (adjustment.m_pScaledFrame == nullptr || inputs == nullptr || inputs->m_pVerticalExtrapolation == nullptr ||
      inputs->m_pVerticalExtrapolation->requested_heights.empty()) {
    return "";
  }
  const std::vector<float>& heights = inputs->m_pVerticalExtrapolation->requested_heights;
  std::string heightPart = "MultiHH";
  if (heights.size() == 1) {
    const float metres =
        utilities::ConvertUnitsOfValue(heights.front(), target->GetMetadata().m_iHeightUnits, ToCode(EUnit::METRES));
    // If the conversion gives no number, the height goes into the title as it was requested.
    heightPart = HeightText(std::isnan(metres) ? heights.front() : metres) + "mHH";
  }
  const std::uint64_t months = inputs->m_selectedMonths.m_aMonths.size();
  // The plural starts at two, so one month gives "1_month" and none gives "0_month".
  return id + "_" + heightPart + "_" + utilities::UInt64ToString(months, true) + "_month" + (months >= 2 ? "s" : "");
}

std::string GetAggregatedExportPath(const std::string& folder, const CLongTermAdjustment& adjustment) {
  const std::string title = GetDefaultExportFileTitle(adjustment, true);
  // The test on the title keeps a bare ".csv" from being proposed before a run.
  return title.empty() ? "" : folder + "/" + title + ".csv";
}

}  // namespace aeolyx_engine_lib
