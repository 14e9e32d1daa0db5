/*
 * Compares the on-site data of a long-term adjustment with its reference, as a profile over the
 * hours of the day and as monthly means. Both plots work alike: clear, add the series from the
 * adjustment's results, then set title and axis texts and refresh. SetData draws one series per
 * side for a column type and period. SetDataProcessed draws three for wind speed: on-site
 * concurrent, reference concurrent and reference over all data.
 */
#include "ui/plots/plot_onsite_reference_profiles.h"

#include <string>

#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
// A lightness shift: negative darkens, so -kDarker lightens by the same amount.
constexpr int kDarker = -40;
// Period codes handed to the engine as plain integers, so they must agree with its own numbering.
constexpr std::int32_t kAllData = 0;
constexpr std::int32_t kConcurrent = 1;
constexpr std::int32_t kThickLine = 5;
constexpr std::int32_t kLargeMarker = 5;
constexpr platform::ColorRef kGrey = platform::MakeColorRef(128, 128, 128);
constexpr char kMeanWindSpeed[] = "Mean Wind Speed";

platform::ColorRef Darkened(platform::ColorRef color) { return ::utilities::ShiftLightness(color, kDarker); }

// Fit for HWS and TMP: for these two the word agrees with the figures DiurnalProfile picks, though
// the fallbacks of the two functions differ.
std::string QuantityWord(std::int32_t columnType) {
  return columnType == ToCode(EMeasurementType::HWS) ? "Wind Speed" : "Temperature";
}

std::int32_t Period(bool concurrent) { return concurrent ? kConcurrent : kAllData; }

// ", " and the adjustment's own comparison range, when it has one.
std::string DateRangeTail(const CLongTermAdjustment& adjustment) {
  // Without a range the tail is empty and the title simply ends; with one it goes on with a comma,
  // the start, a dash and the end.
  if (!adjustment.m_comparisonDateRange.IsSet()) {
    return {};
  }
  const aeolyx_engine_lib::CDateRange& range = adjustment.m_comparisonDateRange.GetRange();
  const auto text = [](const aeolyx_engine_lib::SDateTime& value) {
    return date_time_functions::FormatDateTime(value, 2, 9, ' ', false, false);
  };
  return ", " + text(range.GetStart()) + " - " + text(range.GetEnd());
}

// The column's label and its side's step on the comparison grid.
std::string Describe(const CLongTermAdjustment& adjustment, std::int32_t side, std::int32_t columnType) {
  return adjustment.GetColumnLabelWithTimeStep(side, CLongTermAdjustment::COMPARISON_FRAME, columnType);
}

const aeolyx_engine_lib::CVizadivaDiurnalProfile& DiurnalProfile(const CLongTermAdjustment& adjustment,
                                                                 std::int32_t side, std::int32_t period,
                                                                 std::int32_t columnType, bool processed) {
  // The block is chosen by side, period and processing; the column type then picks the temperature
  // part for TMP and the speed part for the rest.
  aeolyx_engine_lib::CFascinatingDataByType& block =
      adjustment.GetResultsBlock(side, CLongTermAdjustment::COMPARISON_FRAME, period, processed);
  return (columnType == ToCode(EMeasurementType::TMP) ? block.m_temperature : block.m_speed)
      .GetDiurnalProfile(adjustment);
}

std::string TimeZoneName(const aeolyx_engine_lib::CWorkbook& workbook) {
  // The zone is that of the workbook's first dataset, whichever datasets the adjustment uses.
  // Without datasets, or with no data frame in the first one, the axis says that the zone is
  // unknown instead of reading through a null pointer.
  if (workbook.m_apDatasets.empty() || workbook.m_apDatasets.front()->m_pDataFrame == nullptr) {
    return "<unknown>";
  }
  return std::string(date_time_functions::GetTimeZoneIdentifier(
      workbook.m_apDatasets.front()->m_pDataFrame->GetReferenceDate().m_oiUTCOffsetMinutes));
}

// The colour of each side's series of a column type, before darkening.
platform::ColorRef GetOnsiteProfileColor(std::int32_t columnType) {
  // Case labels must be constants, so ToCode has to stay usable at compile time. Speed, like any
  // type not listed, takes the default.
  switch (columnType) {
    case ToCode(EMeasurementType::WD):
      return platform::MakeColorRef(101, 170, 119);
    case ToCode(EMeasurementType::TMP):
      return platform::MakeColorRef(180, 61, 63);
    default:
      return platform::MakeColorRef(51, 128, 204);
  }
}

platform::ColorRef GetReferenceProfileColor(std::int32_t columnType) {
  switch (columnType) {
    case ToCode(EMeasurementType::WD):
      return platform::MakeColorRef(219, 99, 52);
    case ToCode(EMeasurementType::TMP):
      return platform::MakeColorRef(255, 0, 0);
    default:
      return kGrey;
  }
}

}  // namespace

CPlotOnsiteReferenceDiurnalProfile::CPlotOnsiteReferenceDiurnalProfile() { SetAnalysisStyle(); }

CPlotOnsiteReferenceDiurnalProfile::~CPlotOnsiteReferenceDiurnalProfile() = default;

void CPlotOnsiteReferenceDiurnalProfile::SetData(const aeolyx_engine_lib::CWorkbook& workbook,
                                                 const CLongTermAdjustment& adjustment, std::int32_t columnType,
                                                 bool concurrent, bool processed) {
  // The base's SetData is called below once per series and adds to what is there, so series of an
  // earlier call would pile up without this.
  RemoveAllSeries();
  const std::int32_t period = Period(concurrent);
  // Named with its class to reach the base's SetData and not the one being defined here.
  CPlotDiurnalProfile::SetData(DiurnalProfile(adjustment, CLongTermAdjustment::TARGET, period, columnType, processed),
                               Describe(adjustment, CLongTermAdjustment::TARGET, columnType),
                               Darkened(GetOnsiteProfileColor(columnType)));
  CPlotDiurnalProfile::SetData(
      DiurnalProfile(adjustment, CLongTermAdjustment::REFERENCE, period, columnType, processed),
      Describe(adjustment, CLongTermAdjustment::REFERENCE, columnType), Darkened(kGrey));
  SetTitle("Diurnal " + QuantityWord(columnType) + " Profile" + (concurrent ? ", Concurrent Period" : "") +
           DateRangeTail(adjustment));
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour of Day (" + TimeZoneName(workbook) + ")";
  // For temperature the y title stays as the base left it.
  if (columnType == ToCode(EMeasurementType::HWS)) {
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kMeanWindSpeed;
  }
  Refresh();
}

void CPlotOnsiteReferenceDiurnalProfile::SetDataProcessed(const CLongTermAdjustment& adjustment, bool processed) {
  RemoveAllSeries();
  CPlotDiurnalProfile::SetData(
      DiurnalProfile(adjustment, CLongTermAdjustment::TARGET, kConcurrent, ToCode(EMeasurementType::HWS), processed),
      "Onsite Processed", Darkened(GetOnsiteProfileColor(ToCode(EMeasurementType::HWS))));
  // The grey is darkened by 40 and shifted back by 40, so this line is lighter than the dark grey
  // SetData gives the reference.
  CPlotDiurnalProfile::SetData(
      DiurnalProfile(adjustment, CLongTermAdjustment::REFERENCE, kConcurrent, ToCode(EMeasurementType::HWS), processed),
      "Reference Processed (Concurrent)", ::utilities::ShiftLightness(Darkened(kGrey), -kDarker));
  CPlotDiurnalProfile::SetData(
      DiurnalProfile(adjustment, CLongTermAdjustment::REFERENCE, kAllData, ToCode(EMeasurementType::HWS), processed),
      "Reference Processed (All)", platform::kBlack);
  // Index 2 is the third series added, the reference over all data. With fewer than three series
  // no line has that index, so the count is checked first.
  if (GetSeriesCount() > 2) {
    m_curvSettings.m_channels[2].m_iLineWidth = kThickLine;
  }
  SetTitle("Diurnal Wind Speed Profile" + DateRangeTail(adjustment));
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kMeanWindSpeed;
  Refresh();
}

CPlotOnsiteReferenceMonthlyMeans::CPlotOnsiteReferenceMonthlyMeans() { SetAnalysisStyle(); }

CPlotOnsiteReferenceMonthlyMeans::~CPlotOnsiteReferenceMonthlyMeans() = default;

void CPlotOnsiteReferenceMonthlyMeans::SetData(const CLongTermAdjustment& adjustment, std::int32_t columnType,
                                               bool concurrent, bool processed) {
  RemoveAllSeries();
  const std::int32_t period = Period(concurrent);
  // AddMonthlyMeans and not the base's SetData, which rebuilds the plot with a single series and
  // would drop the side added first.
  AddMonthlyMeans(adjustment.GetMonthlyProfile(CLongTermAdjustment::TARGET, period, columnType, processed),
                  Describe(adjustment, CLongTermAdjustment::TARGET, columnType),
                  Darkened(GetOnsiteProfileColor(columnType)));
  AddMonthlyMeans(adjustment.GetMonthlyProfile(CLongTermAdjustment::REFERENCE, period, columnType, processed),
                  Describe(adjustment, CLongTermAdjustment::REFERENCE, columnType),
                  Darkened(GetReferenceProfileColor(columnType)));
  // Set after the series, because adding means also puts a title made from the label on the plot.
  SetTitle("Monthly " + QuantityWord(columnType) + " Profile" + (concurrent ? ", Concurrent Period" : "") +
           DateRangeTail(adjustment));
  // A type other than these two keeps the y title it had.
  if (columnType == ToCode(EMeasurementType::HWS)) {
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kMeanWindSpeed;
  } else if (columnType == ToCode(EMeasurementType::TMP)) {
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Mean Temperature";
  }
  Refresh();
}

void CPlotOnsiteReferenceMonthlyMeans::SetDataProcessed(const CLongTermAdjustment& adjustment, bool processed) {
  RemoveAllSeries();
  // The on-site name comes from the adjustment's own frame, not from the comparison frame that
  // SetData's labels use; a null frame gets a fixed text as its name.
  const aeolyx_engine_lib::CDataFrame* target =
      adjustment.GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME);
  const std::string targetName =
      target != nullptr ? aeolyx_engine_lib::CDataFrameQuery(target).GetDatasetName() : std::string("<none>");
  const std::string referenceName = adjustment.GetReferenceName();
  // Fixed colours here, black, red and blue, in place of the darkened side colours of SetData. The
  // order matters: the settings below reach the third series by its index.
  AddMonthlyMeans(
      adjustment.GetMonthlyProfile(CLongTermAdjustment::TARGET, kConcurrent, ToCode(EMeasurementType::HWS), processed),
      targetName + " Concurrent", platform::kBlack);
  AddMonthlyMeans(adjustment.GetMonthlyProfile(CLongTermAdjustment::REFERENCE, kConcurrent,
                                               ToCode(EMeasurementType::HWS), processed),
                  referenceName + " Concurrent", platform::MakeColorRef(255, 0, 0));
  AddMonthlyMeans(
      adjustment.GetMonthlyProfile(CLongTermAdjustment::REFERENCE, kAllData, ToCode(EMeasurementType::HWS), processed),
      referenceName + " All", platform::MakeColorRef(0, 0, 255));
  // The same check as in the diurnal plot; here the reference over all data also gets larger
  // markers.
  if (GetSeriesCount() > 2) {
    m_curvSettings.m_channels[2].m_iLineWidth = kThickLine;
    m_curvSettings.m_channels[2].m_iMarkerSize = kLargeMarker;
  }
  SetTitle("Monthly Wind Speed Profile" + DateRangeTail(adjustment));
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = kMeanWindSpeed;
  Refresh();
}

}  // namespace ui
