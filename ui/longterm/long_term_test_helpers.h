#pragma once
// For the long-term window's tests: the Campbell mast of the test data with
// a long modelled reference beside it, hourly over three years around the
// mast's days, with speed, direction and temperature; and a generated
// two-year mast on a twenty-year reference; the table of references of
// the comparison page as shown; what LTA Results offers to synthesize;
// each registered page of a set, shown and activated.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/grid_formatted_data.h"
#include "ui/longterm/dlg_lta_aggregate_results.h"
#include "ui/longterm/page_revise_lta_base.h"
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"
#include "ui/revise/revise_test_helpers.h"
#include "widgets/control_ids.h"

namespace ui::testing {

inline constexpr const char* kLongReferenceID = "ERA";

// From `start` (the default reaches over the mast's days; 2020 shares none
// of them).
inline void AddLongReference(aeolyx_engine_lib::CWorkbook& workbook, const char* start = "2015-01-01T00:00:00Z") {
  using namespace aeolyx_engine_lib;
  using namespace aeolyx_engine_lib::testing;
  CDataFrame& frame = *AddDataset(workbook, kLongReferenceID, nullptr, 0).m_pDataFrame;
  SetGrid(frame, start, kMicrosecondsPerHour, 3 * 8760);
  frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "ERA reanalysis";
  frame.GetMetadataForWriting(TestWriteKey()).m_eStationType = static_cast<std::int32_t>(EDatasetType::MDL);
  std::vector<float>& speed = AddColumn(frame, "WS100", 3, 1, 100.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& direction = AddColumn(frame, "WD100", 5, 1, 100.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& temperature = AddColumn(frame, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < speed.size(); ++i) {
    const double hour = static_cast<double>(i);
    speed[i] = static_cast<float>(7.0 + 3.0 * std::sin(hour * 0.26) + 1.5 * std::sin(hour * 0.0007));
    direction[i] = static_cast<float>(std::fmod(180.0 + 150.0 * std::sin(hour * 0.05), 360.0));
    temperature[i] = static_cast<float>(10.0 + 8.0 * std::sin(hour * 2.0 * 3.14159265 / 8766.0));
  }
}

// The mast imported as a dataset and the long reference beside it; the
// mast's ID.
inline std::string MakeMastWithLongReference(aeolyx_engine_lib::CWorkbook& workbook) {
  std::string mastID = ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(kCampbellMast)).m_sDatasetID;
  AddLongReference(workbook);
  return mastID;
}

// A two-year ten-minute mast ("onsite", 2019 and 2020, speeds at 40, 60
// and 80 m on a 0.2 power law, a vane and a thermometer) on a twenty-year
// hourly modelled reference (2001 to 2020) with a known relation to it:
// onsite = 1.15 x reference + 0.30, a 10 degree veer, 1.5 degrees cooler.
inline void AddTwoYearMastOnTwentyYearReference(aeolyx_engine_lib::CWorkbook& workbook) {
  using namespace aeolyx_engine_lib;
  using namespace aeolyx_engine_lib::testing;
  // The mast first: a new adjustment takes the first dataset as its onsite.
  CDataFrame& mast = *AddDataset(workbook, "onsite", nullptr, 0).m_pDataFrame;
  CDataFrame& reference = *AddDataset(workbook, "reference", nullptr, 0).m_pDataFrame;
  constexpr std::size_t kReferenceHours = 7305 * 24;  // five leap days
  SetGrid(reference, "2001-01-01T00:00:00Z", kMicrosecondsPerHour, kReferenceHours);
  reference.GetMetadataForWriting(TestWriteKey()).m_eStationType = static_cast<std::int32_t>(EDatasetType::MDL);
  mast.GetMetadataForWriting(TestWriteKey()).m_sNickname = "onsite";
  reference.GetMetadataForWriting(TestWriteKey()).m_sNickname = "reference";
  std::vector<float>& speed = AddColumn(reference, "WS100", 3, 1, 100.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& direction = AddColumn(reference, "WD100", 5, 1, 100.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& temperature = AddColumn(reference, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < kReferenceHours; ++i) {
    const double hour = static_cast<double>(i);
    speed[i] = static_cast<float>(7.0 + 3.0 * std::sin(hour * 0.26) + 1.5 * std::sin(hour * 0.0007));
    direction[i] = static_cast<float>(std::fmod(180.0 + 150.0 * std::sin(hour * 0.05), 360.0));
    temperature[i] = static_cast<float>(10.0 + 8.0 * std::sin(hour * 2.0 * std::numbers::pi / 8766.0));
  }
  // Units as a logger file gives them, so that pages and plots name them.
  const auto setUnits = [](CDataFrame& frame) {
    for (auto& column : frame.GetColumnSlotsForWriting(TestWriteKey())) {
      const std::int32_t type = column->GetType();
      column->GetUnitsForWriting(TestWriteKey()).m_iUnits =
          ToCode(type == 3 ? EUnit::METRES_PER_SECOND : type == 5 ? EUnit::DEGREES : EUnit::DEGREES_CELSIUS);
    }
  };
  constexpr std::size_t kMastSteps = 731 * 144;
  constexpr std::size_t kMastFirstHour = kReferenceHours - 731 * 24;
  SetGrid(mast, "2019-01-01T00:00:00Z", kMicrosecondsPerTenMinutes, kMastSteps);
  std::vector<std::vector<float>*> speeds;
  for (const float height : {40.0f, 60.0f, 80.0f}) {
    speeds.push_back(&AddColumn(mast, "WS" + std::to_string(static_cast<int>(height)), 3, 1, height)
                          .GetValuesForWriting(TestWriteKey()));
  }
  std::vector<float>& vane = AddColumn(mast, "WD78", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& thermometer = AddColumn(mast, "T78", 6, 1, 78.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < kMastSteps; ++i) {
    const std::size_t hour = kMastFirstHour + i / 6;
    const float measured = 1.15f * speed[hour] + 0.30f;
    (*speeds[0])[i] = measured * std::pow(0.5f, 0.2f);
    (*speeds[1])[i] = measured * std::pow(0.75f, 0.2f);
    (*speeds[2])[i] = measured;
    vane[i] = std::fmod(direction[hour] + 10.0f, 360.0f);
    thermometer[i] = temperature[hour] - 1.5f;
  }
  setUnits(reference);
  setUnits(mast);
}

// The long reference made the workbook's long-term reference and one
// adjustment of the mast (the other dataset) on it, ticked; its ID.
inline std::int64_t AddAdjustmentOfTheMast(aeolyx_engine_lib::CWorkbook& workbook) {
  std::string mastID;
  for (const std::string& id : workbook.GetDatasetIDs(false)) {
    if (id != kLongReferenceID) {
      mastID = id;
    }
  }
  workbook.SetLongTermReferenceDatasets({kLongReferenceID}, true);
  aeolyx_engine_lib::CWorkbookChangerLTA changer(workbook);
  const std::int64_t id = changer.AddAdjustment(
      mastID, aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::DATASET, kLongReferenceID, 0));
  changer.SetAdjustmentSelected(id, true);
  return id;
}

// The comparison page opened on its table of references, which it returns.
inline const CGridFormattedData& ShowTableOfReferences(CPageReviseLTAOnsiteVsReference& page) {
  page.resize(1200, 700);
  page.show();
  page.OnSetActive();
  page.SetDisplayKind(0);
  QCoreApplication::processEvents();
  return *FindControlAs<CGridFormattedData>(page, CPageReviseLTAOnsiteVsReference::kComparisonTableID);
}

// LTA Results opened on the adjustment's entry: whether it shows
// "Synthesize This Adjustment" and enables "Synthesize All", and the
// entry's message; then both commands asked for, as a script or a stale
// click would, whatever the window offers.
struct SSynthesisOffer {
  bool m_bThisShown = false;
  bool m_bAllEnabled = false;
  QString m_strMessage;
};

inline SSynthesisOffer AskLTAResultsToSynthesize(aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID) {
  CDlgLTAAggregateResults dialog(workbook, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  SSynthesisOffer offer;
  if (!dialog.SelectEntry(adjustmentID + CDlgLTAAggregateResults::kAdjustmentEntryBase)) {
    return offer;
  }
  QCoreApplication::processEvents();
  offer.m_bThisShown = FindControlAs<QPushButton>(dialog, CDlgLTAAggregateResults::kSynthesizeThisID)->isVisibleTo(&dialog);
  offer.m_bAllEnabled = FindControlAs<QPushButton>(dialog, CDlgLTAAggregateResults::kSynthesizeAllID)->isEnabled();
  offer.m_strMessage = FindControlAs<QLabel>(dialog, CDlgLTAAggregateResults::kMessageID)->text();
  dialog.OnSynthesizeThis();
  dialog.OnSynthesizeAll();
  return offer;
}

// Each page of the set, as the window makes it, shown at a size that lets
// its plots draw, activated and handed to `check`; false when the set
// holds no page or the registry made fewer than it counts.
inline bool ForEachRegisteredPage(ELongTermPageSet set, aeolyx_engine_lib::CWorkbook& workbook, std::int64_t id,
                                  const std::function<void(CPageReviseLTABase&)>& check) {
  std::vector<std::unique_ptr<CPageReviseLTABase>> pages = GetLongTermPages().MakePages(set, workbook, id);
  if (pages.empty() || pages.size() != GetLongTermPages().GetPageCount(set)) {
    return false;
  }
  for (const std::unique_ptr<CPageReviseLTABase>& pPage : pages) {
    pPage->resize(1200, 700);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
    check(*pPage);
    pPage->hide();
  }
  return true;
}

}  // namespace ui::testing
