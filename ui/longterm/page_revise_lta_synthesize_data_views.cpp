// The views of the synthesis page: the coverage strip and the comparisons
// of the extended dataset with the measured onsite data, as a summary of
// four plots with the before-and-after table or one plot at a time.
#include <QGridLayout>
#include <QLabel>

#include <iterator>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/mcp_before_and_after_tables.h"
#include "grids/grid_formatted_data.h"
#include "plotting/data_coverage.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/visibility_settings.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_monthly_means.h"
#include "ui/plots/plot_wind_frequency_rose_new.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

namespace {

// The width is applied in CreateViews and again after each fill of the table, so the plots can
// count on a constant remainder of the page.
constexpr int kBeforeAfterWidth = 475;

aeolyx_engine_lib::CDateRange FrameRange(const aeolyx_engine_lib::CDataFrame& frame) {
  return aeolyx_engine_lib::CDateRange(frame);
}

}  // namespace

// Creates each view hidden and unplaced: LayoutViews puts them into the grid and ShowViews decides
// which appear. It has to run before any fill or layout method, since those use the view pointers
// without testing them.
void CPageReviseLTASynthesizeData::CreateViews() {
  m_pTimeSeries = new plotting::CTripleTimeSeriesPlot(this);
  SetControlID(*m_pTimeSeries, kTimeSeriesID);
  m_pDiurnal = new CPlotDiurnalProfile;
  SetControlID(*m_pDiurnal, kDiurnalID);
  m_pSeasonal = new CPlotMonthlyMeans;
  SetControlID(*m_pSeasonal, kSeasonalID);
  m_pSeasonal->SetTitle("Monthly Mean Values");
  m_pSeasonal->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Mean Value";
  m_pSpeedFrequency = new plotting::MPlotCurvilinear;
  SetControlID(*m_pSpeedFrequency, kSpeedFrequencyID);
  m_pSpeedFrequency->SetTitle("Wind Speed Frequency Distribution");
  m_pSpeedFrequency->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Wind Speed";
  m_pSpeedFrequency->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Frequency";
  m_pDirectionFrequency = new CPlotWindFrequencyRoseNew;
  SetControlID(*m_pDirectionFrequency, kDirectionFrequencyID);
  m_pBeforeAfter = new CGridFormattedData;
  SetControlID(*m_pBeforeAfter, kBeforeAfterID);
  m_pBeforeAfter->setFixedWidth(kBeforeAfterWidth);
  // These five are built without a parent, and a parentless widget would open as a window of its
  // own, so they are attached to the page here. The time series plot already received the page in
  // its constructor and is therefore handled after the loop.
  for (QWidget* pView : std::initializer_list<QWidget*>{m_pDiurnal, m_pSeasonal, m_pSpeedFrequency,
                                                       m_pDirectionFrequency, m_pBeforeAfter}) {
    pView->setParent(this);
    pView->setMinimumSize(160, 120);
    pView->hide();
  }
  m_pTimeSeries->setMinimumSize(160, 120);
  m_pTimeSeries->hide();
}

// Each entry carries its display constant as item data, which GetDisplay reads back, so the
// wording can change without touching the logic. Direction is offered only if the onsite
// comparison frame has a direction column.
void CPageReviseLTASynthesizeData::FillDisplayList() {
  // The block lasts to the end of the function and so also covers the final selection. Handlers
  // connected to the list do not run during a refill, which means the views are not laid out again
  // from here.
  const QSignalBlocker block(m_pDisplay);
  m_pDisplay->clear();
  m_pDisplay->AddItem("summary", SUMMARY);
  m_pDisplay->AddItem("time series", TIME_SERIES);
  m_pDisplay->AddItem("diurnal profile", DIURNAL);
  m_pDisplay->AddItem("seasonal profile", SEASONAL);
  m_pDisplay->AddItem("speed frequency", SPEED_FREQUENCY);
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment != nullptr && pAdjustment->GetColumn(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME,
                                                       ToCode(EMeasurementType::WD)) != nullptr) {
    m_pDisplay->AddItem("direction frequency", DIRECTION);
  }
  // The choice made before the refill is dropped. This also avoids holding on to the direction
  // entry when it is no longer offered.
  m_pDisplay->SelectItemData(SUMMARY);
}

// Gives -1 when nothing is selected. LayoutViews then places no view, because -1 fails its range
// test.
int CPageReviseLTASynthesizeData::GetDisplay() const {
  std::int64_t display = -1;
  return m_pDisplay->GetSelectedItemData(display) ? static_cast<int>(display) : -1;
}

bool CPageReviseLTASynthesizeData::IsSummaryDisplayed() const { return GetDisplay() == SUMMARY; }

// Only placement and visibility change here. The plots keep the data from the last FillViews, so
// switching the display costs no new calculation.
void CPageReviseLTASynthesizeData::OnSelChangeDisplay() {
  LayoutViews();
  UpdateControls();
}

// Unlike the plots, the strip does not ask whether the synthesis is ready or current, so it shows
// the ranges as soon as there is an adjustment. A side without a comparison frame simply gets no
// row.
void CPageReviseLTASynthesizeData::FillCoverage() {
  m_pCoverage->RemoveAllRows();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment != nullptr) {
    if (const aeolyx_engine_lib::CDataFrame* pOnsite =
            pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME)) {
      m_pCoverage->AddRangeRow(FrameRange(*pOnsite), "Onsite '" + pOnsite->GetMetadata().m_sNickname + "'",
                               m_colorOnsite);
    }
    if (const aeolyx_engine_lib::CDataFrame* pReference =
            pAdjustment->GetDataFrame(CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME)) {
      m_pCoverage->AddRangeRow(FrameRange(*pReference), "Reference '" + pReference->GetMetadata().m_sNickname + "'",
                               m_colorReference);
    }
    // This is the range that was requested, not one read from the extended dataset, so the row
    // does not depend on any output being there.
    m_pCoverage->AddRangeRow(pAdjustment->m_requestedExtendedDateRange, "Onsite extended", m_colorExtended);
  }
  m_pCoverage->update();
}

// Refills all six views, including the hidden ones, so that a later change of display finds them
// filled. Layout comes last and ends in ShowViews, which sets the visibility once the contents are
// in place.
void CPageReviseLTASynthesizeData::FillViews() {
  FillTimeSeriesPlot();
  FillSpeedFrequencyPlot();
  FillDiurnalPlot();
  FillSeasonalPlot();
  FillDirectionRose();
  FillBeforeAfterGrid();
  LayoutViews();
}

// Collects the channels in a fixed order: up to 12 measured ones (four frames times three
// measurement types), then up to three extended ones, so 15 at most. Columns that do not exist are
// skipped. The panes are cleared before the guard, so an outdated result leaves an empty plot
// instead of old curves.
void CPageReviseLTASynthesizeData::FillTimeSeriesPlot() {
  m_pTimeSeries->ClearPanes();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  // The extended dataset is dereferenced further down without a test of its own, so that code
  // depends on this guard.
  if (pAdjustment == nullptr || !IsReady() || !IsCurrent()) {
    return;
  }
  using A = CLongTermAdjustment;
  std::vector<plotting::CTripleTimeSeriesPlot::SNamedColumn> channels;
  const std::pair<EMeasurementType, const char*> kinds[] = {
      {EMeasurementType::HWS, "spd"}, {EMeasurementType::WD, "dir"}, {EMeasurementType::TMP, "tmp"}};
  const std::pair<std::int32_t, std::int32_t> frames[] = {
      {A::TARGET, A::OWN_FRAME}, {A::REFERENCE, A::OWN_FRAME}, {A::TARGET, A::COMPARISON_FRAME},
      {A::REFERENCE, A::COMPARISON_FRAME}};
  for (const auto& [side, frame] : frames) {
    for (const auto& [type, szWord] : kinds) {
      if (const aeolyx_engine_lib::CDataColumn* pColumn = pAdjustment->GetColumn(side, frame, ToCode(type))) {
        // Each measured column in the colour the user gave it.
        const platform::ColorRef colour = pColumn->GetBoolProperty(aeolyx_engine_lib::CDataColumn::AUTOMATIC_COLOR)
                                              ? pColumn->GetAutomaticColor()
                                              : pColumn->GetCustomColor();
        channels.push_back({pColumn, pAdjustment->GetSideDescription(side, frame, szWord), colour});
      }
    }
  }
  const aeolyx_engine_lib::CDataset& extended = *pAdjustment->m_outputs.m_pExtendedDataset;
  // An empty column ID means there is nothing to look up for that type, and it is passed over. The
  // extended columns share one colour, in contrast to the measured ones, and the word "extended"
  // in the description tells them from the onsite columns of the same frame.
  for (const auto& [type, szWord] : kinds) {
    const std::string columnID = pAdjustment->m_outputs.GetExtendedColumnID(ToCode(type));
    if (const aeolyx_engine_lib::CDataColumn* pColumn =
            columnID.empty() ? nullptr : extended.m_pDataFrame->FindColumnByID(columnID)) {
      channels.push_back({pColumn, pAdjustment->GetSideDescription(A::TARGET, A::COMPARISON_FRAME,
                                                                   std::string("extended ") + szWord),
                          m_colorExtended});
    }
  }
  if (!channels.empty()) {
    m_pTimeSeries->ShowNamedColumns(channels, plotting::MPlotTripleTSVisibilitySettings());
  }
}

void CPageReviseLTASynthesizeData::FillSpeedFrequencyPlot() {
  m_pSpeedFrequency->RemoveAllSeries();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  aeolyx_engine_lib::CVizadivaFrequencyByBin measured;
  aeolyx_engine_lib::CVizadivaFrequencyByBin extended;
  // The order of the conditions matters: the distributions are calculated only after the
  // adjustment is known to exist and to be ready and current. If any condition fails, the plot
  // stays empty.
  if (pAdjustment != nullptr && IsReady() && IsCurrent() &&
      pAdjustment->CalculateFrequencyDistributions(measured, extended)) {
    // The tuples hold pointers to the two distributions, so these are not copied, and both curves
    // are drawn with identical settings. Each frequency is plotted at the midpoint of its bin.
    for (const auto& [pUnit, name, colour] :
         {std::tuple{&measured, m_strOnsiteLabel, m_colorOnsite}, std::tuple{&extended, m_strExtendedLabel, m_colorExtended}}) {
      m_pSpeedFrequency->AddXYSeries(utilities::GetMidpoints(pUnit->m_afEdges), pUnit->GetFrequencies(), colour, name,
                                     "%", true, plotting::STYLE_LINE, false);
    }
  }
  // The axes follow the new curves; without it they kept an earlier
  // range and cut the curves at its top.
  m_pSpeedFrequency->Refresh();
  m_pSpeedFrequency->update();
}

// The axis titles are touched only when both profiles could be calculated; otherwise the series
// are gone but the earlier titles remain. The measured curve is labelled from the onsite side's
// own frame, not with the onsite label used in the other plots.
void CPageReviseLTASynthesizeData::FillDiurnalPlot() {
  m_pDiurnal->RemoveAllSeries();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  aeolyx_engine_lib::CVizadivaDiurnalProfile measured;
  aeolyx_engine_lib::CVizadivaDiurnalProfile extended;
  if (pAdjustment != nullptr && IsReady() && IsCurrent() && pAdjustment->CalculateDiurnalProfiles(measured, extended)) {
    m_pDiurnal->SetData(measured,
                        pAdjustment->GetSideDescription(CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME, ""),
                        m_colorOnsite);
    m_pDiurnal->SetData(extended, m_strExtendedLabel, m_colorExtended);
    plotting::MPlotRectangularSettings& settings = m_pDiurnal->GetRectangularSettings();
    settings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Mean Wind Speed";
    // The zone in the axis title comes from the first dataset of the workbook, not from the
    // adjustment. "<unknown>" stays when there is no dataset, when the first has no frame, or when
    // its offset yields no identifier.
    if (m_pWorkbook != nullptr) {
      std::string zone = "<unknown>";
      if (!m_pWorkbook->m_apDatasets.empty() && m_pWorkbook->m_apDatasets.front()->m_pDataFrame != nullptr) {
        const std::string_view identifier = date_time_functions::GetTimeZoneIdentifier(
            m_pWorkbook->m_apDatasets.front()->m_pDataFrame->GetReferenceDate().m_oiUTCOffsetMinutes);
        if (!identifier.empty()) {
          zone = std::string(identifier);
        }
      }
      settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Hour of Day (" + zone + ")";
    }
  }
  m_pDiurnal->update();
}

void CPageReviseLTASynthesizeData::FillSeasonalPlot() {
  m_pSeasonal->RemoveAllSeries();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  aeolyx_engine_lib::CVizadivaSingleMonthlyProfile measured;
  aeolyx_engine_lib::CVizadivaSingleMonthlyProfile extended;
  if (pAdjustment != nullptr && IsReady() && IsCurrent() && pAdjustment->CalculateMonthlyProfiles(measured, extended)) {
    m_pSeasonal->AddMonthlyMeans(measured, m_strOnsiteLabel, m_colorOnsite);
    m_pSeasonal->AddMonthlyMeans(extended, m_strExtendedLabel, m_colorExtended);
    // Repeats the title from CreateViews after the series have been added, so this text is the one
    // that stands.
    m_pSeasonal->SetTitle("Monthly Mean Values");
  }
  m_pSeasonal->update();
}

// Draws both roses or neither: if the onsite or the extended direction is missing, the plot stays
// cleared. Each early exit still calls update, so the cleared state reaches the screen.
void CPageReviseLTASynthesizeData::FillDirectionRose() {
  m_pDirectionFrequency->ClearData();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr || !IsExtended()) {
    m_pDirectionFrequency->update();
    return;
  }
  const std::string extendedID = pAdjustment->m_outputs.GetExtendedColumnID(ToCode(EMeasurementType::WD));
  const aeolyx_engine_lib::CDataColumn* pOnsite = pAdjustment->GetColumn(
      CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, ToCode(EMeasurementType::WD));
  if (!extendedID.empty() && pOnsite != nullptr && pOnsite->GetDataFrame() != nullptr) {
    // Read once and used for both series, so their sectors coincide and can be compared. With a
    // setting of 12, for example, both would use sectors of 30 degrees.
    const auto sectors =
        static_cast<std::size_t>(aeolyx_engine_lib::GetUserPreferences().GetDefaultWindRoseDirectionSectors());
    const aeolyx_engine_lib::CDataFrame& onsite = *pOnsite->GetDataFrame();
    CPlotWindFrequencyRoseNew::AddFrequencySeries(*m_pDirectionFrequency, onsite,
                                                  aeolyx_engine_lib::CFilterCriteria(onsite), pOnsite->GetID(),
                                                  m_strOnsiteLabel, m_colorOnsite, sectors);
    // The extended series needs its own frame, filter criteria and column ID, because its column
    // lives in a different dataset from the onsite one.
    const aeolyx_engine_lib::CDataFrame& extended = *pAdjustment->m_outputs.m_pExtendedDataset->m_pDataFrame;
    CPlotWindFrequencyRoseNew::AddFrequencySeries(*m_pDirectionFrequency, extended,
                                                  aeolyx_engine_lib::CFilterCriteria(extended), extendedID,
                                                  m_strExtendedLabel, m_colorExtended, sectors);
  }
  m_pDirectionFrequency->update();
}

// The table is filled whenever an adjustment exists, extended or not; ShowViews keeps it hidden
// until there is a result. The formatter is held in a member because it has to outlive this call.
// Without an adjustment the cells are cleared before the formatter is released.
void CPageReviseLTASynthesizeData::FillBeforeAfterGrid() {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pAdjustment == nullptr) {
    m_pBeforeAfter->ClearAllCells();
    m_pBeforeAfterFormatter.reset();
    return;
  }
  // The table reads the adjustment's figures while it is shown.
  m_pBeforeAfterFormatter = std::make_unique<CGridFormatterMCPDatasetBeforeAfter>(*pAdjustment);
  m_pBeforeAfter->DisplayFormatter(*m_pBeforeAfterFormatter, true);
  // The fit sizes the grid to its columns; the page gives it its width.
  m_pBeforeAfter->setFixedWidth(kBeforeAfterWidth);
}

// Nothing is visible without an extended result, whatever is selected. The four comparison plots
// appear in the summary or alone, the time series only alone, and the table only in the summary.
void CPageReviseLTASynthesizeData::ShowViews() {
  const bool bExtended = IsExtended();
  const int nDisplay = GetDisplay();
  const bool bSummary = nDisplay == SUMMARY;
  m_pTimeSeries->setVisible(bExtended && nDisplay == TIME_SERIES);
  m_pSpeedFrequency->setVisible(bExtended && (bSummary || nDisplay == SPEED_FREQUENCY));
  m_pDiurnal->setVisible(bExtended && (bSummary || nDisplay == DIURNAL));
  m_pSeasonal->setVisible(bExtended && (bSummary || nDisplay == SEASONAL));
  m_pDirectionFrequency->setVisible(bExtended && (bSummary || nDisplay == DIRECTION));
  m_pBeforeAfter->setVisible(bExtended && bSummary);
}

void CPageReviseLTASynthesizeData::LayoutViews() {
  QWidget* const views[] = {m_pTimeSeries, m_pDiurnal, m_pSeasonal, m_pSpeedFrequency, m_pDirectionFrequency,
                            m_pBeforeAfter};
  // Taking a widget out of the layout neither hides nor deletes it, so the views can be placed
  // anew each time, and the hiding is left to ShowViews.
  for (QWidget* pView : views) {
    m_pViewLayout->removeWidget(pView);
  }
  // A grid layout remembers stretch factors even for empty columns and rows. Without the reset, a
  // single view shown after the summary would share the area with the empty second column and row,
  // and would get only about a quarter of it.
  for (int n = 0; n < 3; ++n) {
    m_pViewLayout->setColumnStretch(n, 0);
    m_pViewLayout->setRowStretch(n, 0);
  }
  const int nDisplay = GetDisplay();
  if (nDisplay == SUMMARY) {
    // Two columns of plots, sharing the width left of the table equally.
    m_pViewLayout->addWidget(m_pDiurnal, 0, 0);
    m_pViewLayout->addWidget(m_pSeasonal, 1, 0);
    m_pViewLayout->addWidget(m_pSpeedFrequency, 0, 1);
    m_pViewLayout->addWidget(m_pDirectionFrequency, 1, 1);
    // The table spans both rows in a column without stretch, so it keeps its fixed width. On an
    // area 1475 wide it takes 475, and each plot column gets about 500, less the spacing.
    m_pViewLayout->addWidget(m_pBeforeAfter, 0, 2, 2, 1);
    m_pViewLayout->setColumnStretch(0, 1);
    m_pViewLayout->setColumnStretch(1, 1);
    m_pViewLayout->setRowStretch(0, 1);
    m_pViewLayout->setRowStretch(1, 1);
  } else {
    // The chosen view alone over the whole area.
    QWidget* const chosen[] = {nullptr, m_pTimeSeries, m_pDiurnal, m_pSeasonal, m_pSpeedFrequency,
                               m_pDirectionFrequency};
    // The display value is the index into the array, so the array must follow the order of the
    // display constants. Values 1 to 5 pick a view; 0 and -1 place nothing. A new display needs an
    // entry here as well as in FillDisplayList.
    if (nDisplay > 0 && nDisplay < static_cast<int>(std::size(chosen))) {
      m_pViewLayout->addWidget(chosen[nDisplay], 0, 0);
      m_pViewLayout->setColumnStretch(0, 1);
      m_pViewLayout->setRowStretch(0, 1);
    }
  }
  ShowViews();
}

}  // namespace ui
