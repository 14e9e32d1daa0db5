// The views of the onsite-versus-reference page: for each, the display
// kinds it shows for, what it needs and how it is filled from the
// adjustment's figures.
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"

#include <QColor>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/mcp_discontinuity.h"
#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/diurnal_profile_tables.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/frequency_by_sector_table.h"
#include "grids/formatters/mcp_dataset_properties_table.h"
#include "grids/formatters/monthly_profile_tables.h"
#include "grids/formatters/sector_ratio_tables.h"
#include "grids/formatters/mcp_discontinuity_tables.h"
#include "grids/formatters/onsite_vs_reference_tables.h"
#include "grids/grid_formatted_data.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/visibility_settings.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_settings.h"
#include "plotting/rectangular_settings.h"
#include "ui/plots/plot_mcp_discontinuity_analysis.h"
#include "ui/plots/plot_multiple_pdf.h"
#include "ui/plots/plot_mcp_scatter_plot.h"
#include "ui/plots/plot_onsite_reference_discrepancy_bar_charts.h"
#include "ui/plots/plot_onsite_reference_profiles.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CLongTermAdjustment;

namespace {

using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// The colours of the three quantities on the onsite side. The time series and the speed rose use
// them as they are; the scatters, the distributions and the frequency rose take a darker tint.
constexpr platform::ColorRef kSpeedColour = platform::MakeColorRef(51, 128, 204);
constexpr platform::ColorRef kDirectionColour = platform::MakeColorRef(101, 170, 119);
constexpr platform::ColorRef kTemperatureColour = platform::MakeColorRef(180, 61, 63);
// The reference side is grey for whatever quantity, so colour tells the sides apart.
constexpr platform::ColorRef kReferenceGrey = platform::MakeColorRef(128, 128, 128);
// For coverage rows that belong to neither dataset of the adjustment.
constexpr platform::ColorRef kOtherDatasets = platform::MakeColorRef(209, 209, 209);
// The distributions and the speed-by-direction rose share their area with
// the page's controls: smaller than the plots' own sizes.
const plotting::MPlotSettings::CFontSizeSetting kSmallPlotFonts(12, 11, 10, 12, 11);

// The colour 40 darker in lightness.
platform::ColorRef DarkTint(platform::ColorRef colour) {
  // Works in hue, saturation and lightness so that darkening keeps the hue. The reference grey of
  // 128 has lightness 128 and comes out as 88, 88, 88. A grey has no hue, which Qt gives as -1 and
  // takes back as such.
  QColor hsl = QColor(platform::GetRed(colour), platform::GetGreen(colour), platform::GetBlue(colour)).toHsl();
  // Held at 0 because Qt refuses a negative lightness; a colour with lightness 30 becomes black.
  hsl.setHsl(hsl.hslHue(), hsl.hslSaturation(), std::max(0, hsl.lightness() - 40));
  const QColor rgb = hsl.toRgb();
  return platform::MakeColorRef(rgb.red(), rgb.green(), rgb.blue());
}


// While it lives, the adjustment's comparisons report to a status pop-up
// over the page, which shows once their work takes longer than its
// interval; the adjustment's earlier receiver comes back at the end.
class CPopUpWhileComparing {
 public:
  // The earlier receiver is read in the initialiser list, before the body installs the pop-up. The
  // other way round, the pop-up itself would be saved and later put back.
  CPopUpWhileComparing(QWidget& page, CLongTermAdjustment& adjustment, const std::string& logName,
                       const std::string& status)
      : m_adjustment(adjustment),
        m_previous(adjustment.GetReceiver()),
        m_pPopUp(CDlgPopUpStatus::Create(&page, logName, false, 50)) {
    // The text is in place before the first report of the comparison can arrive.
    m_pPopUp->SetStatusText(status, false);
    adjustment.SetCallbackReceiver(m_pPopUp);
  }
  // Putting the receiver back in the destructor covers a fill that ends with an exception too. It
  // runs before the members are released, so the adjustment has let go of the pop-up by then.
  ~CPopUpWhileComparing() { m_adjustment.SetCallbackReceiver(m_previous); }
  // A copy would put the earlier receiver back when it ended, while the original was still at
  // work.
  CPopUpWhileComparing(const CPopUpWhileComparing&) = delete;
  CPopUpWhileComparing& operator=(const CPopUpWhileComparing&) = delete;

 private:
  // Held by reference, so the adjustment has to outlive this object. The fills keep it as a local
  // variable, which ensures that.
  CLongTermAdjustment& m_adjustment;
  // Weak, so that a receiver that goes away during the comparison is not kept alive; what is put
  // back is then simply expired.
  std::weak_ptr<callbacks::ICallbackReceiver> m_previous;
  // Shared ownership keeps the pop-up alive for as long as the comparison may report to it.
  std::shared_ptr<CDlgPopUpStatus> m_pPopUp;
};

// The views in the order of their update, each with the status text its
// routine reports. The coverage, the time series and the scatters report
// nothing; the comparisons report to their pop-ups.
struct SUpdateStep {
  // Has to equal the name the view gets in BuildViews, letter for letter.
  const char* m_szView;
  // Null for a view that is filled without a report.
  const char* m_szStatus;
};
// The position in this table is the sort key of the views. The graph and the table of one quantity
// stand together and share their text, as do the three discontinuity views. A new view needs a
// line here, or OrderViews throws.
constexpr SUpdateStep kUpdateSteps[] = {
    {"coverage", nullptr},
    {"time series", nullptr},
    {"onsite properties", "Updating onsite summary grid"},
    {"reference properties", "Updating reference summary grid"},
    {"comparison table", nullptr},
    {"speed scatter", nullptr},
    {"speed distribution", "Updating speed histogram"},
    {"speed frequency table", "Updating speed histogram"},
    {"speed diurnal", "Updating speed diurnal profile"},
    {"speed diurnal table", "Updating speed diurnal profile"},
    {"speed monthly", "Updating speed seasonal profile"},
    {"speed monthly table", "Updating speed seasonal profile"},
    {"speed vs. direction", "Updating speed-vs-direction rose"},
    {"speed vs. direction table", "Updating speed-vs-direction rose"},
    {"direction scatter", nullptr},
    {"frequency rose", "Updating frequency rose"},
    {"frequency by sector table", "Updating frequency rose"},
    {"temperature scatter", nullptr},
    {"temperature distribution", "Updating temperature distribution"},
    {"temperature frequency table", "Updating temperature distribution"},
    {"temperature diurnal", "Updating temperature diurnal profile"},
    {"temperature diurnal table", "Updating temperature diurnal profile"},
    {"temperature monthly", "Updating temperature seasonal profile"},
    {"temperature monthly table", "Updating temperature seasonal profile"},
    {"extra comparison table", nullptr},
    {"discrepancy bar charts", nullptr},
    {"discontinuity conclusions", "Performing discontinuity test"},
    {"discontinuity table", "Performing discontinuity test"},
    {"discontinuity plot", "Performing discontinuity test"},
};

std::size_t FindUpdateStep(const char* szView) {
  // Compared as strings, since comparing the two pointers would compare addresses and not names.
  const auto* pStep = std::find_if(std::begin(kUpdateSteps), std::end(kUpdateSteps),
                                   [szView](const SUpdateStep& step) { return std::string(step.m_szView) == szView; });
  // Stops at a name missing from the table, so that a forgotten line shows as soon as the views
  // are ordered and does not lead to a read past the end.
  if (pStep == std::end(kUpdateSteps)) {
    throw std::logic_error(std::string("the view has no update step: ") + szView);
  }
  // The index counts from 0: "coverage" gives 0 and "speed scatter" gives 5.
  return static_cast<std::size_t>(pStep - std::begin(kUpdateSteps));
}

}  // namespace

// Needs the list that BuildViews has filled, where the views stand in the order of their making:
// the coverage is added after the comparison table and moves in front of it here. Pointers or
// indexes into the list taken before the sort would mean other views afterwards.
void CPageReviseLTAOnsiteVsReference::OrderViews() {
  std::stable_sort(m_aViews.begin(), m_aViews.end(), [](const SView& a, const SView& b) {
    return FindUpdateStep(a.m_szName) < FindUpdateStep(b.m_szName);
  });
  // BuildViews leaves the status text out, so the views get it here from the same table that
  // orders them.
  for (SView& view : m_aViews) {
    view.m_szStatus = kUpdateSteps[FindUpdateStep(view.m_szName)].m_szStatus;
  }
}

// Creates the controls and registers a fill function for each, without computing any figures. The
// fills run later and read the switch, the filter, the sectors and the display kind from the page
// at that time. They hold the page and the controls as plain pointers, so they must not outlive
// them. The view area has to exist already, and a second call would add all the views again.
void CPageReviseLTAOnsiteVsReference::BuildViews() {
  using A = CLongTermAdjustment;
  // Registers one view. The kinds are the display kinds it shows for, and the form tells whether
  // it belongs to the graph form, the table form or both. With the stale mark a filled view is
  // kept until something it depends on changes; without it the view is filled at every update.
  const auto addIn = [this](EForm eForm, const char* szName, QWidget* pWindow, std::set<int> kinds, ENeeds eNeeds,
                            bool bStaleMark, std::function<void(A&)> fill) {
    // The view area becomes the owner and deletes the control with itself.
    pWindow->setParent(m_pViewArea);
    pWindow->setMinimumSize(120, 100);
    // Keeps the view from appearing together with its parent; showing it is left to the choice of
    // display kind.
    pWindow->hide();
    // The values follow the order of the members of SView. The name is stored as a pointer, so it
    // has to be a literal or something else that lasts as long as the list.
    m_aViews.push_back({szName, pWindow, std::move(kinds), eNeeds, bStaleMark, eForm, std::move(fill)});
  };
  // For the graph form, and also for the summary and comparison grids, which have no second form
  // to change to.
  const auto add = [addIn](const char* szName, QWidget* pWindow, std::set<int> kinds, ENeeds eNeeds, bool bStaleMark,
                           std::function<void(A&)> fill) {
    addIn(EForm::GRAPH, szName, pWindow, std::move(kinds), eNeeds, bStaleMark, std::move(fill));
  };
  // The grid has no parent until it is registered, so each one made here has to be passed on to
  // add or addIn.
  const auto makeGrid = [](int nID) {
    auto* pGrid = new CGridFormattedData;
    SetControlID(*pGrid, nID);
    return pGrid;
  };

  // The summary tables and the coverage, rebuilt at each update.
  CGridFormattedData* pOnsiteGrid = makeGrid(4576);
  add("onsite properties", pOnsiteGrid, {0}, ENeeds::ONSITE_DATASET, false, [this, pOnsiteGrid](A&) {
    ShowTable(*pOnsiteGrid, std::make_unique<CGridFormatterMCPDataSetProperties>(m_pWorkbook, m_nAdjustmentID,
                                                                                 A::TARGET, IsFiltered()));
  });
  // The properties grids are as wide as their tables.
  pOnsiteGrid->setMinimumWidth(475);
  CGridFormattedData* pReferenceGrid = makeGrid(4574);
  add("reference properties", pReferenceGrid, {0}, ENeeds::VALID_REFERENCE, false,
      [this, pReferenceGrid](A&) {
        ShowTable(*pReferenceGrid, std::make_unique<CGridFormatterMCPDataSetProperties>(
                                       m_pWorkbook, m_nAdjustmentID, A::REFERENCE, IsFiltered()));
      });
  // After the views' common least size, which would otherwise replace it.
  pReferenceGrid->setMinimumWidth(475);
  CGridFormattedData* pComparison = makeGrid(4546);
  add("comparison table", pComparison, {0}, ENeeds::NOTHING, false, [this, pComparison](A& adjustment) {
    // It needs a name: an unnamed object would end with this statement and give the receiver back
    // before the comparison starts.
    const CPopUpWhileComparing popUp(*this, adjustment, "LTAReferenceCandidateComparisonTable",
                                     "Updating comparison summary table");
    // The filter state chooses between two sets of figures, so filtered and unfiltered results do
    // not mix.
    const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets& unit =
        adjustment.GetFigures(IsFiltered()).GetOnsiteVsAllOtherDatasets(adjustment);
    ShowTable(*pComparison, std::make_unique<CGridFormatterPrimaryOnsiteVsAllReferenceDatasets>(
                                unit, adjustment.GetReferenceDatasetID(), m_bUseTLS));
    // As high as its rows and headings with a margin: the layout gives it
    // at least its minimum.
    int nHeight = 28;
    // Heading rows count from the negative end up to -1. Two of them at 20 pixels and three rows
    // at 18 give 28 + 40 + 54 = 122. The heights are read after ShowTable, when the grid has its
    // new rows.
    for (int row = -pComparison->GetNumberOfHeadingRows(); row < pComparison->GetNumberOfRows(); ++row) {
      nHeight += pComparison->GetRowHeight(row);
    }
    // Kept on the page because the height outlasts this fill: the extra comparison table of kind
    // 18 is measured by it too.
    m_nComparisonTableHeight = nHeight;
  });
  m_pCoverage = new plotting::CDataCoverage;
  SetControlID(*m_pCoverage, 500);
  add("coverage", m_pCoverage, {0, 2}, ENeeds::NOTHING, false, [this](A& adjustment) {
    m_pCoverage->RemoveAllRows();
    // Starts from the active datasets; the two of the adjustment are added below even when they
    // are inactive.
    std::vector<std::string> ids = m_pWorkbook->GetDatasetIDs(true);
    for (const std::string& id : {adjustment.GetTargetDatasetID(), adjustment.GetReferenceDatasetID()}) {
      // An adjustment without a reference has an empty ID, which must not become a row. The search
      // keeps an active dataset from being listed twice.
      if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
      }
    }
    // The additions stand at the end and have to be sorted in. With "A" inactive the list goes
    // from M, N to M, N, A and then to A, M, N.
    m_pWorkbook->GetSpy().SortDatasetIDsByWorkbookOrder(ids);
    aeolyx_engine_lib::CVizadivaDataRecoveryStatsAcrossWorkbook stats;
    stats.Generate(*m_pWorkbook, ids, aeolyx_engine_lib::CFilterCriteria(*m_pWorkbook), 0, false);
    // The onsite and reference rows in their datasets' colours, the others
    // in grey.
    std::vector<std::string> ownLabels;
    // The coverage rows carry labels and not IDs, so the two datasets are recognised by their
    // nicknames.
    for (const std::string& id : {adjustment.GetTargetDatasetID(), adjustment.GetReferenceDatasetID()}) {
      if (const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(id)) {
        ownLabels.push_back(pDataset->m_pDataFrame->GetMetadata().m_sNickname);
      }
    }
    // Taken by reference, because the colour has to change in the statistics themselves, and
    // before they are handed to the control below.
    for (aeolyx_engine_lib::CDataCoverageInfo& row : stats.m_aCoverage) {
      if (std::find(ownLabels.begin(), ownLabels.end(), row.m_sLabel) == ownLabels.end()) {
        row.m_iColor = static_cast<std::int32_t>(kOtherDatasets);
      }
    }
    m_pCoverage->SetCoverageInfo(stats);
    // The limit of the concurrent period, within the filter's range.
    m_pCoverage->m_aHighlightedRanges.clear();
    // The old ranges are cleared whether or not a limit is set, so that a limit switched off
    // disappears.
    if (adjustment.m_concurrentDataRestriction.IsSet()) {
      // A copy, so that cutting it to the filter leaves the adjustment's own restriction as it is.
      CDateRange limit(adjustment.m_concurrentDataRestriction.GetRange());
      if (adjustment.m_comparisonDateRange.IsSet()) {
        // A limit from the 1st to the 4th and a filter from the 3rd to the 10th leave the 3rd to
        // the 4th highlighted.
        limit.Intersect(adjustment.m_comparisonDateRange.GetRange(), true);
      }
      m_pCoverage->m_aHighlightedRanges.push_back(limit);
    }
    m_pCoverage->update();
  });
  auto* pTimeSeries = new plotting::CTripleTimeSeriesPlot;
  SetControlID(*pTimeSeries, 501);
  add("time series", pTimeSeries, {3}, ENeeds::NOTHING, false, [pTimeSeries](A& adjustment) {
    std::vector<plotting::CTripleTimeSeriesPlot::SNamedColumn> channels;
    // Two frames, two sides and three quantities give twelve candidates at most, in this order:
    // the own frame before the comparison frame, onsite before reference, then speed, direction
    // and temperature.
    for (const std::int32_t frame : {A::OWN_FRAME, A::COMPARISON_FRAME}) {
      for (const std::int32_t side : {A::TARGET, A::REFERENCE}) {
        for (const auto& [type, colour] : {std::pair{EMeasurementType::HWS, kSpeedColour},
                                           std::pair{EMeasurementType::WD, kDirectionColour},
                                           std::pair{EMeasurementType::TMP, kTemperatureColour}}) {
          const aeolyx_engine_lib::CDataColumn* pColumn = adjustment.GetColumn(side, frame, ToCode(type));
          // The label is asked for only where there is a column. Missing columns enter as null and
          // are dropped after the loops; datasets with nothing but speeds leave four channels at
          // most.
          channels.push_back({pColumn,
                              pColumn != nullptr ? adjustment.GetColumnLabelWithTimeStep(side, frame, ToCode(type))
                                                 : std::string(),
                              side == A::TARGET ? colour : kReferenceGrey});
        }
      }
    }
    channels.erase(std::remove_if(channels.begin(), channels.end(), [](const auto& c) { return c.m_pColumn == nullptr; }),
                   channels.end());
    // Cleared even when there is nothing to draw, so that no panes of an earlier state remain.
    pTimeSeries->ClearPanes();
    if (!channels.empty()) {
      pTimeSeries->ShowNamedColumns(channels, plotting::MPlotTripleTSVisibilitySettings());
    }
  });

  // The scatters of the three quantities.
  for (const auto& [name, nID, type, units, colour, kinds] :
       {std::tuple{"speed scatter", 502, EMeasurementType::HWS, "m/s", kSpeedColour, std::set<int>{0, 1, 4}},
        std::tuple{"direction scatter", 508, EMeasurementType::WD, "°", kDirectionColour, std::set<int>{0, 1, 12}},
        std::tuple{"temperature scatter", 510, EMeasurementType::TMP, "°", kTemperatureColour, std::set<int>{0, 14}}}) {
    auto* pScatter = new CPlotMCPScatterPlot;
    SetControlID(*pScatter, nID);
    pScatter->m_bShortAxisTitles = true;
    // The fill runs long after this loop, so what it needs is copied into variables of its own.
    // The names bound from the tuple end with the loop, and C++17 does not let a lambda capture
    // them.
    const std::int32_t code = ToCode(type);
    const std::string unitsText = units;
    const platform::ColorRef tint = DarkTint(colour);
    // Registered as needing a reference: with the reference option set to none, kind 4 shows
    // nothing at all.
    add(name, pScatter, kinds, ENeeds::REFERENCE_OPTION, true,
        [this, pScatter, code, unitsText, tint](A& adjustment) {
          // A scatter pairs the two sides step by step, so it takes the concurrent data whatever
          // the switch for concurrent steps says.
          pScatter->SetData(adjustment, adjustment.GetFigures(IsFiltered()).GetConcurrentData(adjustment, code), code,
                            unitsText, tint);
          pScatter->update();
        });
  }

  // The profiles of speed and temperature.
  for (const auto& [name, nID, type, kinds] :
       {std::tuple{"speed diurnal", 504, EMeasurementType::HWS, std::set<int>{1, 6}},
        std::tuple{"temperature diurnal", 512, EMeasurementType::TMP, std::set<int>{16}}}) {
    auto* pDiurnal = new CPlotOnsiteReferenceDiurnalProfile;
    SetControlID(*pDiurnal, nID);
    const std::int32_t code = ToCode(type);
    add(name, pDiurnal, kinds, ENeeds::NOTHING, true, [this, pDiurnal, code](A& adjustment) {
      // The switch and the filter are read through the page at each fill. Copied while building,
      // they would stay as they were when the page was made.
      pDiurnal->SetData(*m_pWorkbook, adjustment, code, m_bCompareConcurrentOnly, IsFiltered());
      pDiurnal->update();
    });
  }
  for (const auto& [name, nID, type, kinds] :
       {std::tuple{"speed monthly", 505, EMeasurementType::HWS, std::set<int>{1, 8, 9}},
        std::tuple{"temperature monthly", 513, EMeasurementType::TMP, std::set<int>{17}}}) {
    auto* pMonthly = new CPlotOnsiteReferenceMonthlyMeans;
    SetControlID(*pMonthly, nID);
    const std::int32_t code = ToCode(type);
    add(name, pMonthly, kinds, ENeeds::NOTHING, true, [this, pMonthly, code](A& adjustment) {
      // "- ZK" draws the concurrent steps of both sides beside all of the
      // reference's, whatever the switch says, as its table shows them.
      if (GetDisplayKind() == 9) {
        // No quantity is passed here. That fits because kind 9 is registered for the speed view
        // alone; the temperature view shows for kind 17 and takes the other branch.
        pMonthly->SetDataProcessed(adjustment, IsFiltered());
      } else {
        pMonthly->SetData(adjustment, code, m_bCompareConcurrentOnly, IsFiltered());
      }
      pMonthly->update();
    });
  }

  // The distributions of speed and temperature, onsite over reference.
  for (const auto& [name, nID, type, colour, kinds, title] :
       {std::tuple{"speed distribution", 503, EMeasurementType::HWS, kSpeedColour, std::set<int>{1, 5},
                   "Wind Speed Distribution"},
        std::tuple{"temperature distribution", 511, EMeasurementType::TMP, kTemperatureColour, std::set<int>{15},
                   "Temperature Distribution"}}) {
    auto* pDistribution = new CPlotMultiplePDF;
    SetControlID(*pDistribution, nID);
    // The axis texts stay the same for the life of the plot and are set once here, while the title
    // depends on the switch and the filter and is made in the fill.
    plotting::MPlotRectangularSettings& texts = pDistribution->GetRectangularSettings();
    texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = type == EMeasurementType::HWS ? "Wind Speed" : "Temperature";
    texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = type == EMeasurementType::HWS ? "m/s" : "°C";
    texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Frequency";
    pDistribution->GetSettings().m_fontSizes = kSmallPlotFonts;
    const std::int32_t code = ToCode(type);
    const platform::ColorRef tint = DarkTint(colour);
    const std::string baseTitle = title;
    add(name, pDistribution, kinds, ENeeds::NOTHING, true, [this, pDistribution, code, tint, baseTitle](A& adjustment) {
      // Series are added one by one, so without this a second fill would show four curves where
      // two belong.
      pDistribution->RemoveAllSeries();
      // MakeTitle adds the state to the base title, for instance "Wind Speed Distribution,
      // Concurrent Time Steps", and a further part while the filter is on.
      pDistribution->SetTitle(MakeTitle(baseTitle));
      // Period 1 stands for the concurrent steps and 0 for all steps, here and in the other fills.
      const std::int32_t period = m_bCompareConcurrentOnly ? 1 : 0;
      // Onsite is added first and the reference second, in the same order as in the table form.
      for (const std::int32_t side : {A::TARGET, A::REFERENCE}) {
        pDistribution->AddDistribution(adjustment.GetFrequencyByBin(side, period, code, IsFiltered()), true,
                                       adjustment.GetColumnLabelWithTimeStep(side, A::COMPARISON_FRAME, code),
                                       side == A::TARGET ? tint : DarkTint(kReferenceGrey));
      }
      pDistribution->update();
    });
  }
  // Speed by direction sector and the frequency of each sector.
  for (const auto& [name, nID, bMeans, kinds, title] :
       {std::tuple{"speed vs. direction", 507, true, std::set<int>{11}, "Mean Wind Speed"},
        std::tuple{"frequency rose", 509, false, std::set<int>{1, 13}, "Wind Frequency Rose"}}) {
    auto* pRose = new plotting::MPlotRose;
    SetControlID(*pRose, nID);
    if (bMeans) {
      pRose->GetSettings().m_fontSizes = kSmallPlotFonts;
    }
    // Copies for the fill, as with the scatters.
    const bool bSectorMeans = bMeans;
    const std::string baseTitle = title;
    add(name, pRose, kinds, ENeeds::NOTHING, true, [this, pRose, bSectorMeans, baseTitle](A& adjustment) {
      // Each fill adds its two series again, so the former ones have to go first.
      pRose->ClearData();
      pRose->GetPolarSettings().m_strTitle = MakeTitle(baseTitle);
      const std::int32_t period = m_bCompareConcurrentOnly ? 1 : 0;
      for (const std::int32_t side : {A::TARGET, A::REFERENCE}) {
        // The sectors are asked for at each fill, so a different choice on the page counts from
        // the next fill on.
        const aeolyx_engine_lib::CVizadivaStatisticsBySector& sectors =
            adjustment.GetStatisticsBySector(side, period, GetSectors(), IsFiltered());
        // The mean speeds use the plain colours and the frequencies the darker tints, so the
        // onsite series is blue in one rose and dark green in the other.
        const platform::ColorRef colour = bSectorMeans ? (side == A::TARGET ? kSpeedColour : kReferenceGrey)
                                                       : DarkTint(side == A::TARGET ? kDirectionColour : kReferenceGrey);
        // One fill serves both roses: the flag picks the values, and with them whether the series
        // is labelled after the speed or the direction column.
        pRose->AddSeries(bSectorMeans ? sectors.GetSectorMeans() : sectors.GetSectorFrequencies(), colour,
                         adjustment.GetColumnLabel(side, ToCode(bSectorMeans ? EMeasurementType::HWS
                                                                             : EMeasurementType::WD)),
                         true);
      }
      pRose->update();
    });
  }

  // The table forms of the comparisons of one quantity.
  const int nSpeedDecimals = aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS();
  constexpr platform::ColorRef kWhite = platform::MakeColorRef(255, 255, 255);
  for (const auto& [name, nID, type, kinds] :
       {std::tuple{"speed frequency table", 4488, EMeasurementType::HWS, std::set<int>{5}},
        std::tuple{"temperature frequency table", 4744, EMeasurementType::TMP, std::set<int>{15}}}) {
    CGridFormattedData* pGrid = makeGrid(nID);
    const std::int32_t code = ToCode(type);
    addIn(EForm::TABLE, name, pGrid, kinds, ENeeds::NOTHING, true, [this, pGrid, code, kWhite](A& adjustment) {
      // A new formatter for each fill starts out empty, so the tables need no clearing as the
      // plots do.
      auto pFormatter = std::make_unique<CGridFormatterMultipleTableFrequencyByBin>();
      for (const std::int32_t side : {A::TARGET, A::REFERENCE}) {
        // The same figures as in the graph of the distribution, asked for with the same side,
        // period, quantity and filter, so both forms agree.
        pFormatter->AddTable(adjustment.GetFrequencyByBin(side, m_bCompareConcurrentOnly ? 1 : 0, code, IsFiltered()),
                             QString::fromStdString(adjustment.GetColumnLabelWithTimeStep(side, A::COMPARISON_FRAME, code)),
                             kWhite);
      }
      ShowTable(*pGrid, std::move(pFormatter));
    });
  }
  for (const auto& [name, nID, bSpeed, kinds] : {std::tuple{"speed diurnal table", 4452, true, std::set<int>{6}},
                                                 std::tuple{"temperature diurnal table", 4742, false, std::set<int>{16}}}) {
    CGridFormattedData* pGrid = makeGrid(nID);
    const bool bOfSpeed = bSpeed;
    // Speeds follow the user's preference, which is read once while the views are built;
    // temperatures have three decimals.
    const int nDecimals = bSpeed ? nSpeedDecimals : 3;
    addIn(EForm::TABLE, name, pGrid, kinds, ENeeds::NOTHING, true,
          [this, pGrid, bOfSpeed, nDecimals, kWhite](A& adjustment) {
            auto pFormatter = std::make_unique<CGridFormatterDiurnalProfileAnnual>();
            const std::int32_t code = ToCode(bOfSpeed ? EMeasurementType::HWS : EMeasurementType::TMP);
            for (const std::int32_t side : {A::TARGET, A::REFERENCE}) {
              // A block holds all the quantities of one side and period, and the flag picks speed
              // or temperature from it below.
              aeolyx_engine_lib::CFascinatingDataByType& block =
                  adjustment.GetResultsBlock(side, A::COMPARISON_FRAME, m_bCompareConcurrentOnly ? 1 : 0, IsFiltered());
              pFormatter->AddProfile((bOfSpeed ? block.m_speed : block.m_temperature).GetDiurnalProfile(adjustment),
                                     adjustment.GetColumnLabelWithTimeStep(side, A::COMPARISON_FRAME, code), nDecimals,
                                     kWhite);
            }
            ShowTable(*pGrid, std::move(pFormatter));
          });
  }
  for (const auto& [name, nID, type, kinds] :
       {std::tuple{"speed monthly table", 4538, EMeasurementType::HWS, std::set<int>{8, 9}},
        std::tuple{"temperature monthly table", 4746, EMeasurementType::TMP, std::set<int>{17}}}) {
    CGridFormattedData* pGrid = makeGrid(nID);
    const std::int32_t code = ToCode(type);
    const int nDecimals = type == EMeasurementType::HWS ? nSpeedDecimals : 3;
    addIn(EForm::TABLE, name, pGrid, kinds, ENeeds::NOTHING, true,
          [this, pGrid, code, nDecimals, kWhite](A& adjustment) {
            auto pFormatter = std::make_unique<CGridFormatterMultipleMonthlyProfile>();
            // The same distinction as in the graph. Three profiles of a mean and a count make 6
            // columns here, against 4 for the two profiles of kind 8. This branch ignores the
            // switch for concurrent steps.
            if (GetDisplayKind() == 9) {
              // The concurrent steps of both sides beside all of the reference's.
              pFormatter->AddProfile(adjustment.GetMonthlyProfile(A::TARGET, 1, code, IsFiltered()), "Onsite Concurrent",
                                     nDecimals, kWhite);
              pFormatter->AddProfile(adjustment.GetMonthlyProfile(A::REFERENCE, 1, code, IsFiltered()),
                                     "Reference Concurrent", nDecimals, kWhite);
              pFormatter->AddProfile(adjustment.GetMonthlyProfile(A::REFERENCE, 0, code, IsFiltered()), "Reference All",
                                     nDecimals, kWhite);
            } else {
              // With the switch on, both sides use period 1, the concurrent steps; with it off,
              // both use their whole record.
              for (const std::int32_t side : {A::TARGET, A::REFERENCE}) {
                pFormatter->AddProfile(
                    adjustment.GetMonthlyProfile(side, m_bCompareConcurrentOnly ? 1 : 0, code, IsFiltered()),
                    adjustment.GetColumnLabelWithTimeStep(side, A::COMPARISON_FRAME, code), nDecimals, kWhite);
              }
            }
            ShowTable(*pGrid, std::move(pFormatter));
          });
  }
  CGridFormattedData* pSectorRatios = makeGrid(4626);
  addIn(EForm::TABLE, "speed vs. direction table", pSectorRatios, {11}, ENeeds::NOTHING, true,
        [this, pSectorRatios, nSpeedDecimals](A& adjustment) {
          // Created on the heap because the formatter refers to it and both have to last beyond
          // this fill.
          auto pUnit = std::make_unique<aeolyx_engine_lib::CVizadivaSpeedRatioBySector>();
          // When there is no comparison to fill, the grid is given no formatter, and the fill ends
          // without touching the unit held by the page.
          if (!adjustment.FillSectorComparison(*pUnit, GetSectors(), m_bCompareConcurrentOnly ? 1 : 0,
                                               IsFiltered())) {
            ShowTable(*pSectorRatios, nullptr);
            return;
          }
          // The table reads the unit while it is shown.
          auto pFormatter = std::make_unique<CGridFormatterSpeedRatioBySector>(*pUnit, nSpeedDecimals);
          ShowTable(*pSectorRatios, std::move(pFormatter));
          // Comes after ShowTable on purpose. The assignment destroys the unit of the previous
          // fill, which the previous formatter may read until the grid has taken the new one.
          // Moving the pointer leaves the unit itself in place, so the new formatter's reference
          // stays good.
          m_pSectorComparison = std::move(pUnit);
        });
  CGridFormattedData* pSectorFrequencies = makeGrid(4496);
  addIn(EForm::TABLE, "frequency by sector table", pSectorFrequencies, {13}, ENeeds::NOTHING, true,
        [this, pSectorFrequencies](A& adjustment) {
          auto pFormatter = std::make_unique<CGridFormatterOccurrencesAndFrequencyBySector>(false, 1);
          for (const std::int32_t side : {A::TARGET, A::REFERENCE}) {
            // The frequencies come from the same results block as the other tables of this side
            // and period, divided by the sectors chosen on the page at this moment.
            pFormatter->AddEntry(adjustment.GetResultsBlock(side, A::COMPARISON_FRAME, m_bCompareConcurrentOnly ? 1 : 0,
                                                            IsFiltered())
                                     .GetFrequencyBySector(adjustment, GetSectors()),
                                 adjustment.GetColumnLabel(side, ToCode(EMeasurementType::WD)));
          }
          ShowTable(*pSectorFrequencies, std::move(pFormatter));
        });

  // The discrepancies by sector against every reference candidate.
  CGridFormattedData* pExtra = makeGrid(4548);
  add("extra comparison table", pExtra, {18}, ENeeds::NOTHING, false, [this, pExtra](A& adjustment) {
    // Lives until the end of the fill, so that both the comparison and the building of the table
    // fall within it.
    const CPopUpWhileComparing popUp(*this, adjustment, "", "Updating extra comparison summary table");
    const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasetsExtra& unit =
        adjustment.GetFigures(IsFiltered()).GetOnsiteVsAllOtherDatasetsExtra(adjustment, GetSectors());
    ShowTable(*pExtra,
              std::make_unique<CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra>(unit, adjustment.GetReferenceDatasetID()));
  });
  auto* pBars = new CPlotOnsiteReferenceDiscrepancyBarCharts;
  SetControlID(*pBars, 514);
  // Filled after the extra table, which stands before it in the update table.
  add("discrepancy bar charts", pBars, {18}, ENeeds::NOTHING, false, [this, pBars](A& adjustment) {
    const CPopUpWhileComparing popUp(*this, adjustment, "", "Updating comparison summary table");
    // Draws the candidates of the same comparison that the extra table shows, with the same filter
    // and sectors, so the bars and the table agree.
    pBars->SetData(
        adjustment.GetFigures(IsFiltered()).GetOnsiteVsAllOtherDatasetsExtra(adjustment, GetSectors()).m_aCandidates);
    pBars->update();
  });

  // The discontinuity of the onsite quarterly means against the best
  // references, judged at the chosen significance.
  CGridFormattedData* pConclusions = makeGrid(4450);
  CGridFormattedData* pDiscontinuity = makeGrid(4448);
  auto* pDiscontinuityPlot = new CPlotMCPDiscontinuityAnalysis;
  SetControlID(*pDiscontinuityPlot, 515);
  // Belongs to both forms, so the conclusions stay beside either the table or the plot.
  addIn(EForm::ALWAYS, "discontinuity conclusions", pConclusions, {19}, ENeeds::NOTHING, true,
      [this, pConclusions](A& adjustment) {
        // The significance enters here and not in the test itself. That is why a new level needs
        // this view alone to be filled again, while the plot keeps its result.
        ShowTable(*pConclusions, std::make_unique<CGridFormatterMCPDiscontinuityTestConclusions>(
                                     adjustment.GetFigures(IsFiltered()).GetDiscontinuityTest(adjustment),
                                     GetSignificance()));
      });
  // Takes the test with the same filter state as the conclusions and the plot, so the three
  // describe one result.
  addIn(EForm::TABLE, "discontinuity table", pDiscontinuity, {19}, ENeeds::NOTHING, true,
      [this, pDiscontinuity](A& adjustment) {
        ShowTable(*pDiscontinuity, std::make_unique<CGridFormatterMCPDiscontinuityTest>(
                                       adjustment.GetFigures(IsFiltered()).GetDiscontinuityTest(adjustment)));
      });
  add("discontinuity plot", pDiscontinuityPlot, {19}, ENeeds::NOTHING, true,
      [this, pDiscontinuityPlot](A& adjustment) {
        pDiscontinuityPlot->SetData(adjustment.GetFigures(IsFiltered()).GetDiscontinuityTest(adjustment));
        pDiscontinuityPlot->update();
      });
}

}  // namespace ui
