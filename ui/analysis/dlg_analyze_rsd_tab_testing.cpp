/*
 * Sets up to three extrapolation trials side by side, runs them on request and shows their outcome
 * as a summary table, diurnal profiles or histograms. A user's choice marks a trial as changed,
 * ReadControls copies marked choices into the setups, ComputeTrials hands those to the trials
 * object, and ShowDisplay builds and draws the chosen display. Trials and display units are cached
 * separately: changing the display never sets up the trials again, while setting them up drops
 * both cached units. The host supplies the workbook, settings, filter and direction columns, and
 * most steps give up early when these or the column lists are lacking.
 */
#include "ui/analysis/dlg_analyze_rsd_tab_testing.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cstdint>

#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/diurnal_profile_tables.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/rsd_extrapolation_trials_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/dlg_analyze_rsd_comparison.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/lists/column_type_collection.h"
#include "widgets/status/popup_status.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_multiple_pdf.h"

namespace ui {
namespace {

using aeolyx_engine_lib::TriKey;

// Template numbers of each trial's combos, trial 1 first.
constexpr std::array<int, kRSDTrials> kSourceComboIDs = {2882, 2884, 2886};
constexpr std::array<int, kRSDTrials> kShearComboIDs = {3256, 3258, 3260};
constexpr std::array<int, kRSDTrials> kSectorComboIDs = {3194, 3196, 3198};
constexpr std::array<int, kRSDTrials> kTrialHeadingIDs = {6804, 6806, 6808};

// The trial columns' place: labels on the left, one column per trial.
constexpr int kLabelWidth = 110;
constexpr int kTrialWidth = 190;
constexpr int kRowHeight = 28;

}  // namespace

CDlgAnalyzeRSDtabTesting::CDlgAnalyzeRSDtabTesting(CDlgAnalyzeVMRRSDComparison* pHost)
    : CDlgAnalyzeRSDtab(IDD_RSD_TAB_TESTING, pHost) {
  // Qt::Widget clears the window type, so the page sits inside its parent instead of opening as a
  // window of its own.
  setWindowFlags(Qt::Widget);
  m_pTargetLabel = MakeAnalysisControl<QLabel>(*this, 4174, {4, 6, 160, 20}, "Extrapolate speeds to (m)");
  m_peditTargetHeight = MakeAnalysisControl<CSmartEdit>(*this, IDC_RSD_TESTING_TARGET_HEIGHT, {168, 4, 70, 24});
  // The text is set before the change handler is attached further down, so filling in the starting
  // height does not call OnTargetHeightChanged on a half-built page.
  m_peditTargetHeight->SetTextImmediately(QString::number(m_fTargetHeight));
  const int nHeadingsTop = 34;
  for (int trial = 0; trial < kRSDTrials; ++trial) {
    // Columns step by the trial width plus a gap of 6: 4 + 110 + trial * 196 gives left edges of
    // 114, 310 and 506.
    const int nLeft = 4 + kLabelWidth + trial * (kTrialWidth + 6);
    const std::string heading = "Trial " + std::to_string(trial + 1);
    QLabel* pHeading = MakeAnalysisControl<QLabel>(*this, kTrialHeadingIDs[static_cast<std::size_t>(trial)],
                                                   {nLeft, nHeadingsTop, kTrialWidth, 20}, heading.c_str());
    pHeading->setAlignment(Qt::AlignCenter);
    STrialControls& controls = m_aTrialControls[static_cast<std::size_t>(trial)];
    const auto row = [&](int nRow) { return QRect(nLeft, nHeadingsTop + 22 + nRow * kRowHeight, kTrialWidth, 24); };
    controls.m_pcmbSource =
        MakeAnalysisControl<CComboBoxOfColumns>(*this, kSourceComboIDs[static_cast<std::size_t>(trial)], row(0));
    controls.m_pcmbShearSource =
        MakeAnalysisControl<CComboBoxOfColumnArrays>(*this, kShearComboIDs[static_cast<std::size_t>(trial)], row(1));
    controls.m_pcmbSectors =
        MakeAnalysisControl<CComboBoxOfSectors>(*this, kSectorComboIDs[static_cast<std::size_t>(trial)], row(2));
    for (QComboBox* pCombo : std::initializer_list<QComboBox*>{controls.m_pcmbSource, controls.m_pcmbShearSource,
                                                               controls.m_pcmbSectors}) {
      // QComboBox::activated is emitted for a user's choice only, so refilling the combos in
      // FillTrialCombos starts no recomputation. The trial index is captured by value because the
      // loop variable is gone by the time the slot runs.
      connect(pCombo, &QComboBox::activated, this, [this, trial] { OnTrialChanged(trial); });
    }
  }
  for (const auto& [nID, nRow, szText] :
       {std::tuple{4172, 0, "Extrapolate from"}, std::tuple{6562, 1, "Shear source"}, std::tuple{6518, 2, "Sectors"}}) {
    MakeAnalysisControl<QLabel>(*this, nID, {4, nHeadingsTop + 24 + nRow * kRowHeight, kLabelWidth - 6, 20}, szText);
  }
  // Leaves room for the three combo rows: 34 + 22 + 3 * 28 + 4 puts the button at 144 and the
  // display row, 32 lower, at 176. A fourth row needs the factor 3 raised here as well.
  const int nButtonsTop = nHeadingsTop + 22 + 3 * kRowHeight + 4;
  m_pbtnPerform = MakeAnalysisControl<QPushButton>(*this, IDC_RSD_TESTING_PERFORM, {4 + kLabelWidth, nButtonsTop, 170, 24},
                                                   "Perform Extrapolation");
  const int nDisplayTop = nButtonsTop + 32;
  MakeAnalysisControl<QLabel>(*this, 3980, {4, nDisplayTop + 2, 50, 20}, "Display");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, 2834, {58, nDisplayTop, 180, 24});
  // Each entry carries its EDisplay value as item data, which GetDisplay casts back. The order of
  // the entries may therefore change freely, but the data must stay valid enumerators.
  m_pcmbDisplay->AddItem("Summary table", SUMMARY);
  m_pcmbDisplay->AddItem("Diurnal profiles", DIURNAL_PROFILES);
  m_pcmbDisplay->AddItem("Histograms", HISTOGRAMS);
  m_pcmbDisplay->setCurrentIndex(0);
  const int nFormatLeft = m_pcmbDisplay->geometry().right() + 9;
  m_pFormatLabel = MakeAnalysisControl<QLabel>(*this, 4326, {nFormatLeft, nDisplayTop + 2, 44, 20}, "Format");
  m_pradGraph = MakeAnalysisControl<QRadioButton>(*this, 5916, {nFormatLeft + 48, nDisplayTop + 2, 40, 20}, "G");
  m_pradTable = MakeAnalysisControl<QRadioButton>(*this, 5918, {nFormatLeft + 92, nDisplayTop + 2, 40, 20}, "T");
  m_pradGraph->setChecked(true);
  m_pGrid = new CGridFormattedData(this);
  SetControlID(*m_pGrid, 4238);
  m_pGrid->CreateGrid();
  m_pplotDiurnal = MakeAnalysisPlot<CPlotDiurnalProfile>(*this, 1720);
  m_pplotHistogram = MakeAnalysisPlot<CPlotMultiplePDF>(*this, 1721);
  // ReadControls indexes the setups by trial without a bounds check, so there must be one for each
  // set of trial controls before the first read.
  m_aTrialSetups.resize(kRSDTrials);

  m_peditTargetHeight->SetChangeHandler([this] { OnTargetHeightChanged(); });
  connect(m_pbtnPerform, &QPushButton::clicked, this, [this] { OnPerformExtrapolation(); });
  connect(m_pcmbDisplay, &QComboBox::activated, this, [this] {
    OnDisplayChanged();
    m_pcmbDisplay->setFocus();
  });
  for (QRadioButton* pButton : {m_pradGraph, m_pradTable}) {
    connect(pButton, &QRadioButton::clicked, this, [this] { OnDisplayChanged(); });
  }
  // Both calls come last because they use the combos, grid and plots created above. They also read
  // the host's workbook and settings, which must be available by the time the page is constructed.
  FillTrialCombos();
  UpdateDisplayControls();
}

// Defined here rather than in the header, where the types held by the unique_ptr members are only
// forward declared; deleting them needs the complete types.
CDlgAnalyzeRSDtabTesting::~CDlgAnalyzeRSDtabTesting() = default;

// Measured from the rightmost combo. QRect::right() is left + width - 1, so a combo at 506 that is
// 190 wide ends at 695 and the result is 700.
int CDlgAnalyzeRSDtabTesting::GetLeastWidth() const {
  return m_aTrialControls.back().m_pcmbSectors->geometry().right() + 5;
}

// NO_DISPLAY stands for both a combo not yet created and one without a selection, so callers must
// handle it as an ordinary value.
CDlgAnalyzeRSDtabTesting::EDisplay CDlgAnalyzeRSDtabTesting::GetDisplay() const {
  std::int64_t display = NO_DISPLAY;
  if (m_pcmbDisplay == nullptr || !m_pcmbDisplay->GetSelectedItemData(display)) {
    return NO_DISPLAY;
  }
  return static_cast<EDisplay>(display);
}

// Answers from the setups, not from the combos, so a new sector choice counts only after
// ReadControls has taken it. A single sector means one shear for all directions and does not
// count.
bool CDlgAnalyzeRSDtabTesting::UsesShearBySector() const {
  return std::any_of(m_aTrialSetups.begin(), m_aTrialSetups.end(),
                     [](const auto& setup) { return setup.m_nSectors > 1; });
}

// The combos are filled first because IsUsable looks at their item counts. All trials are marked
// before the visibility test, so a postponed recomputation still takes every choice anew when the
// page is shown.
void CDlgAnalyzeRSDtabTesting::RefreshFromWorkbook() {
  FillTrialCombos();
  if (!IsUsable()) {
    UpdateDisplayControls();
    return;
  }
  for (STrialControls& controls : m_aTrialControls) {
    controls.m_bChanged = true;
  }
  m_bRecomputeWhenShown = !isVisible();
  if (!m_bRecomputeWhenShown) {
    Recompute();
  }
}

void CDlgAnalyzeRSDtabTesting::showEvent(QShowEvent* pEvent) {
  CDlgAnalyzeRSDtab::showEvent(pEvent);
  if (m_bRecomputeWhenShown) {
    // Cleared before the work starts, so that another show event arriving meanwhile does not begin
    // a second recomputation.
    m_bRecomputeWhenShown = false;
    Recompute();
  }
}

// Marks this trial alone; the setups of the others are left untouched by the ReadControls that
// follows.
void CDlgAnalyzeRSDtabTesting::OnTrialChanged(int trial) {
  m_aTrialControls[static_cast<std::size_t>(trial)].m_bChanged = true;
  Recompute();
}

// The height is common to all trials, so all are marked, unlike after a change to one trial's
// combos.
void CDlgAnalyzeRSDtabTesting::OnTargetHeightChanged() {
  for (STrialControls& controls : m_aTrialControls) {
    controls.m_bChanged = true;
  }
  Recompute();
  m_peditTargetHeight->setFocus();
}

void CDlgAnalyzeRSDtabTesting::OnDisplayChanged() {
  m_nFormat = m_pradTable->isChecked() ? 1 : 0;
  ShowDisplay();
}

// The unit must be built before the fills, which dereference it without a null check.
// BuildDisplayUnits guarantees that it exists for the chosen display, even if it holds no entries.
void CDlgAnalyzeRSDtabTesting::ShowDisplay() {
  BuildDisplayUnits();
  UpdateDisplayControls();
  FillGrids();
  FillGraphs();
  UpdateDisplayControls();
}

void CDlgAnalyzeRSDtabTesting::FillTrialCombos() {
  const aeolyx_engine_lib::CWorkbook& workbook = m_pHost->GetWorkbook();
  const aeolyx_engine_lib::SRSDComparisonSettings& settings = m_pHost->GetSettings();
  const std::vector<std::vector<TriKey>> pairs = settings.GetShearColumnKeyGroups(workbook);
  for (STrialControls& controls : m_aTrialControls) {
    // The sector choice is read before the refill and selected again afterwards. If 12 sectors
    // were chosen and the new list still offers 12, they stay; if nothing was selected or the
    // number is no longer offered, the trial falls back to one sector.
    std::int64_t sectors = -1;
    if (!controls.m_pcmbSectors->GetSelectedItemData(sectors)) {
      sectors = -1;
    }
    controls.m_pcmbSource->FillFromColumnKeys(workbook, settings.m_akColumns, true);
    controls.m_pcmbShearSource->FillFromColumnArrays(workbook, pairs);
    controls.m_pcmbSectors->Fill(360, true);
    // A first fill starts on one sector whatever the user's default.
    if (sectors < 0 || !controls.m_pcmbSectors->SelectItemData(sectors)) {
      controls.m_pcmbSectors->SelectItemData(1);
    }
  }
}

// Testing the first trial is enough, since FillTrialCombos fills every trial from the same column
// keys and height pairs.
bool CDlgAnalyzeRSDtabTesting::IsUsable() const {
  const STrialControls& first = m_aTrialControls.front();
  return m_pHost->IsUsable() && first.m_pcmbSource->count() > 0 && first.m_pcmbShearSource->count() > 0;
}

// Takes the first matching key. An empty key is the normal answer for a dataset without a
// direction column, and UpdateDisplayControls recognises it by its empty column ID.
TriKey CDlgAnalyzeRSDtabTesting::GetDirectionKeyOfDataset(const std::string& datasetID) const {
  for (const TriKey& key : m_pHost->GetDirectionColumnKeys()) {
    if (key.m_sDatasetID == datasetID) {
      return key;
    }
  }
  return {};
}

void CDlgAnalyzeRSDtabTesting::ReadControls() {
  // The height is read on every call, whether or not a trial is marked.
  m_fTargetHeight = static_cast<float>(utilities::StringToDouble(m_peditTargetHeight->text().toStdString()));
  for (std::size_t trial = 0; trial < m_aTrialControls.size(); ++trial) {
    STrialControls& controls = m_aTrialControls[trial];
    if (!controls.m_bChanged) {
      continue;
    }
    auto& setup = m_aTrialSetups[trial];
    setup.m_kSourceColumn = controls.m_pcmbSource->GetSelectedColumnKey();
    setup.m_idShearSourceDataset = controls.m_pcmbShearSource->GetSelectedDatasetID();
    setup.m_asShearSourceColumnIDs = controls.m_pcmbShearSource->GetSelectedColumnIDs();
    setup.m_nSectors = static_cast<std::uint64_t>(controls.m_pcmbSectors->GetNumberOfSectors());
    // A direction column matters only from two sectors on: with 1 sector the key stays empty, with
    // 12 it is the direction column of the dataset that supplies the shear, not of the one that
    // supplies the speeds.
    setup.m_kDirectionColumn =
        setup.m_nSectors < 2 ? TriKey() : GetDirectionKeyOfDataset(setup.m_idShearSourceDataset);
    // The mark passes from the controls to the setup, so a second ReadControls skips this trial
    // until something marks it again.
    setup.m_bChanged = true;
    controls.m_bChanged = false;
  }
}

// The setups are read before the host's UpdateControls so that UsesShearBySector answers for the
// new choices. The controls are updated ahead of the usability test, so an unusable page is still
// disabled and hidden correctly before the early return.
void CDlgAnalyzeRSDtabTesting::Recompute() {
  const platform::CWaitCursor wait;
  ReadControls();
  UpdateDisplayControls();
  if (!IsUsable()) {
    return;
  }
  ComputeTrials();
  // A trial by sector brings the host's note on the by-sector limits.
  if (m_pHost->UpdateControls()) {
    ReadControls();
  }
  ShowDisplay();
}

void CDlgAnalyzeRSDtabTesting::ComputeTrials() {
  const aeolyx_engine_lib::CFilterCriteria* pFilter = m_pHost->GetFilterCriteria();
  // Without a filter the previous trials and display units stay as they were.
  if (pFilter == nullptr) {
    return;
  }
  m_nsTrials.UpdateTrials(m_pHost->GetWorkbook(), m_pHost->GetSettings(), *pFilter, m_aTrialSetups, m_fTargetHeight);
  // The profiles and histograms cost about as much as the trials: they are
  // made again only when their display is chosen.
  m_pnsDiurnalProfileCaboodle.reset();
  m_pnsFrequencyByBinCaboodle.reset();
}

void CDlgAnalyzeRSDtabTesting::BuildDisplayUnits() {
  const EDisplay display = GetDisplay();
  // At most one of the two flags can be true, as there is one chosen display. A unit that already
  // exists is reused, so switching between displays or formats costs no new computation.
  const bool bDiurnal = display == DIURNAL_PROFILES && m_pnsDiurnalProfileCaboodle == nullptr;
  const bool bHistograms = display == HISTOGRAMS && m_pnsFrequencyByBinCaboodle == nullptr;
  if (!bDiurnal && !bHistograms) {
    return;
  }
  const platform::CWaitCursor wait;
  // Without extrapolated series the display shows none, rather than
  // another display's table.
  if (bDiurnal) {
    m_pnsDiurnalProfileCaboodle = std::make_unique<aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle>();
  } else {
    m_pnsFrequencyByBinCaboodle = std::make_unique<aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle>();
  }
  const aeolyx_engine_lib::CWorkbook* pScratch = m_nsTrials.GetScratchWorkbook();
  const std::vector<TriKey> keys = m_nsTrials.GetResultKeys();
  const auto& trials = m_nsTrials.GetTrials();
  // Returning here leaves the new unit empty but not null, and it counts as built from then on.
  // Only the reset in ComputeTrials makes room for one with data.
  if (pScratch == nullptr || keys.empty() || trials.empty() || trials.front().m_pFilter == nullptr) {
    return;
  }
  // The scratch workbook's columns are read under a trial's own copy of
  // the host's filter, made for the trials' datasets.
  const aeolyx_engine_lib::CFilterCriteria& trialFilter = *trials.front().m_pFilter;
  if (bDiurnal) {
    m_pnsDiurnalProfileCaboodle->GenerateVizadivasForColumns(*pScratch, keys, trialFilter);
  } else {
    m_pnsFrequencyByBinCaboodle->GenerateVizadivas(*pScratch, trialFilter, keys, aeolyx_engine_lib::CBinSettings(),
                                                   false);
  }
}

void CDlgAnalyzeRSDtabTesting::OnPerformExtrapolation() {
  const auto& trials = m_nsTrials.GetTrials();
  if (std::none_of(trials.begin(), trials.end(), [](const auto& trial) { return trial.IsReady(); })) {
    return;
  }
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, std::string(), false, 0);
  // The popup receives the trials' callbacks only during the run; the receiver is replaced by an
  // empty pointer before this function lets go of the popup.
  m_nsTrials.SetCallbackReceiver(pStatus);
  if (const aeolyx_engine_lib::CFilterCriteria* pFilter = m_pHost->GetFilterCriteria(); pFilter != nullptr) {
    m_nsTrials.RunTrials(m_pHost->GetWorkbook(), m_pHost->GetSettings(), *pFilter);
  }
  m_nsTrials.SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  // Needed even though no choice changed: it drops the cached units, which may have been built
  // empty before the run, so that ShowDisplay makes them from the new series.
  ComputeTrials();
  ShowDisplay();
}

void CDlgAnalyzeRSDtabTesting::UpdateDisplayControls() {
  const bool bUsable = IsUsable();
  m_peditTargetHeight->setEnabled(bUsable);
  for (std::size_t trial = 0; trial < m_aTrialControls.size(); ++trial) {
    const STrialControls& controls = m_aTrialControls[trial];
    const std::string datasetID = controls.m_pcmbShearSource->GetSelectedDatasetID();
    // Sectors can be chosen only if the dataset of the selected shear source has a direction
    // column at the host.
    controls.m_pcmbSectors->setEnabled(bUsable && !GetDirectionKeyOfDataset(datasetID).m_sColumnID.empty());
  }
  const auto& trials = m_nsTrials.GetTrials();
  const bool bSomeReady = std::any_of(trials.begin(), trials.end(), [](const auto& trial) { return trial.IsReady(); });
  const bool bSomeLacking = std::any_of(trials.begin(), trials.end(), [](const auto& trial) {
    return trial.m_pExtrapolationSettings == nullptr || !trial.IsSuccessful();
  });
  // Needs a trial that can run and one without a result. With one trial successful and another
  // ready but not yet run the button is enabled; once all have succeeded, or when there are no
  // trials, it is disabled.
  m_pbtnPerform->setEnabled(bSomeReady && bSomeLacking);
  m_pcmbDisplay->setEnabled(bUsable);
  m_pcmbDisplay->setVisible(bUsable);
  m_pGrid->setEnabled(bUsable);
  const EDisplay display = GetDisplay();
  const bool bFormat = bUsable && (display == DIURNAL_PROFILES || display == HISTOGRAMS);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFormatLabel, m_pradGraph, m_pradTable}) {
    pControl->setVisible(bFormat);
  }
  // The summary has no plot and so ignores the format, which is remembered for the other displays.
  // With NO_DISPLAY and the graph format, neither the grid nor a plot is visible.
  const bool bTable = display == SUMMARY || m_nFormat == 1;
  m_pGrid->setVisible(bUsable && bTable);
  m_pplotDiurnal->setVisible(bUsable && !bTable && display == DIURNAL_PROFILES);
  m_pplotHistogram->setVisible(bUsable && !bTable && display == HISTOGRAMS);
}

void CDlgAnalyzeRSDtabTesting::FillGrids() {
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  std::unique_ptr<CGridFormatter> upFormatter;
  switch (GetDisplay()) {
    case SUMMARY:
      upFormatter = std::make_unique<CGridFormatterRSDComparisonExtrapolationTrials>(
          m_nsTrials, preferences.GetDecimalsHWS(), preferences.GetDecimalsPowerLawExponent());
      break;
    case DIURNAL_PROFILES: {
      auto upDiurnal = std::make_unique<CGridFormatterDiurnalProfileAnnual>();
      // Entries exist for extrapolated series only, so they are matched to the successful trials
      // in order. If trials 1 and 3 succeed and 2 does not, entry 0 gets the name and colour of
      // trial 1 and entry 1 those of trial 3. This relies on GetResultKeys following the order of
      // the trials.
      const auto& entries = m_pnsDiurnalProfileCaboodle->GetEntries();
      std::size_t entry = 0;
      for (const auto& trial : m_nsTrials.GetTrials()) {
        if (trial.IsSuccessful() && entry < entries.size()) {
          upDiurnal->AddProfile(entries[entry].m_Vizadiva, trial.m_sName, preferences.GetDecimalsHWS(),
                                static_cast<platform::ColorRef>(trial.m_crColour));
          ++entry;
        }
      }
      upFormatter = std::move(upDiurnal);
      break;
    }
    case HISTOGRAMS: {
      auto upHistogram = std::make_unique<CGridFormatterFrequencyByBinCaboodle>(*m_pnsFrequencyByBinCaboodle);
      upHistogram->PrepareBins();
      upFormatter = std::move(upHistogram);
      break;
    }
    case NO_DISPLAY:
      break;
  }
  if (upFormatter != nullptr) {
    // The grid gets the new formatter while the old one is still alive; the move afterwards
    // destroys the old one and keeps the new one for as long as the grid shows it. With NO_DISPLAY
    // both steps are skipped and the previous formatter stays.
    m_pGrid->DisplayFormatter(*upFormatter, false);
    m_upFormatter = std::move(upFormatter);
  }
  m_pGrid->update();
}

void CDlgAnalyzeRSDtabTesting::FillGraphs() {
  const EDisplay display = GetDisplay();
  if (display == DIURNAL_PROFILES) {
    // A copy of the plot's settings, taken before the series are removed and applied again once
    // the new ones are in, so that refilling the plot keeps them.
    const plotting::CSettingsGroupMPlotCurvilinear kept = m_pplotDiurnal->GetSettingsGroup();
    m_pplotDiurnal->RemoveAllSeries();
    const auto& entries = m_pnsDiurnalProfileCaboodle->GetEntries();
    std::size_t entry = 0;
    // Uses the same pairing of successful trials and entries as FillGrids; the two loops must stay
    // alike, or table and plot would name the profiles differently.
    for (const auto& trial : m_nsTrials.GetTrials()) {
      if (trial.IsSuccessful() && entry < entries.size()) {
        m_pplotDiurnal->SetData(entries[entry].m_Vizadiva, trial.m_sName,
                                static_cast<platform::ColorRef>(trial.m_crColour));
        ++entry;
      }
    }
    m_pplotDiurnal->ApplySettingsGroup(kept, true, false);
    // Every series is an extrapolated speed; the profiles name the trial.
    m_pplotDiurnal->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Mean Wind Speed";
    m_pplotDiurnal->SetTitle(m_pHost->AppendFilterDescription("Mean Diurnal Profile"));
    m_pplotDiurnal->Refresh();
    m_pplotDiurnal->update();
  } else if (display == HISTOGRAMS) {
    const std::string type =
        CColumnTypeCollection()
            .GetTypeNames(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS))
            .m_strLongName;
    m_pplotHistogram->RemoveAllSeries();
    m_pplotHistogram->SetTitle(m_pHost->AppendFilterDescription(type + " Distribution"));
    m_pplotHistogram->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = type;
    // Labels and colours come from the entries themselves, so no matching with the trials is
    // needed here.
    for (const auto& entry : m_pnsFrequencyByBinCaboodle->m_aVizadivas) {
      m_pplotHistogram->AddDistribution(entry.m_vizadiva, true, entry.m_sLabel,
                                        static_cast<platform::ColorRef>(entry.m_iColor));
    }
    m_pplotHistogram->Refresh();
    m_pplotHistogram->update();
  }
}

void CDlgAnalyzeRSDtabTesting::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyzeRSDtab::resizeEvent(pEvent);
  ArrangePlots();
}

// The grid and both plots share the area below the display row, as no more than one of them is
// visible at a time. A combo at 176 that is 24 high has its bottom at 199, so the area starts at
// 203; the plots reach one pixel further right and down than the grid.
void CDlgAnalyzeRSDtabTesting::ArrangePlots() {
  const QRect area = rect().adjusted(4, m_pcmbDisplay->geometry().bottom() + 4, -3, -2);
  m_pGrid->setGeometry(area);
  m_pplotDiurnal->setGeometry(area.adjusted(0, 0, 1, 1));
  m_pplotHistogram->setGeometry(area.adjusted(0, 0, 1, 1));
}

}  // namespace ui
