/*
 * Turns the controls of one window into settings for the speed, speed SD and veer analyses, runs
 * those analyses and shows the results as plots or tables. A change of dataset goes through
 * PrepareSettings, refills the lists, writes the settings into the controls and ends in
 * Recalculate. Recalculate reads the controls back into the settings, computes, fills the graphs
 * and grids and lays the window out again, while Redisplay does the same without computing.
 * UpdateData moves values in both directions between controls and settings, and UpdateControls
 * derives from the display and versus choices what is visible or enabled. The flag
 * m_bUpdatingControls marks a refill in progress, during which Recalculate does nothing, so it
 * must be cleared before the closing call.
 */
#include "ui/analysis/dlg_analyze_wind_shear.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/grid_formatter.h"
#include "platform/profile_store.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/dataset_scope.h"
#include "ui/analysis/wind_shear_choices.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/select_all_box.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"

namespace ui {
namespace {

// The width in pixels that the full-width controls of the left column are created with.
constexpr int kLeftWidth = 250;
// These two codes tell a wind shear settings object which statistic it covers; PrepareSettings
// pairs 1 with the speed columns and 2 with the speed SD columns.
constexpr std::int32_t kSpeedStatistic = 1;
constexpr std::int32_t kSpeedSDStatistic = 2;

// The aggregation methods in the combos' order; the speed SD profile has
// only the aggregate ones.
constexpr std::array<std::int32_t, 4> kMethods{2, 3, 0, 1};
// The first entry matters as well as the order: it is what FillMethods selects when no earlier
// choice can be restored.
constexpr std::array<std::int32_t, 2> kMethodsSD{2, 3};

// Refills a method combo and keeps the user's choice by its item data, not its index, because the
// lists differ in content. With nothing selected before, as when the window is created, the first
// entry is taken, which is method 2 in both lists.
template <std::size_t N>
void FillMethods(CComboBoxOfIntegers& combo, const std::array<std::int32_t, N>& methods) {
  // The choice has to be read before clear() drops it; nKept means something only when bKept is
  // true.
  std::int64_t nKept = -1;
  const bool bKept = combo.GetSelectedItemData(nKept);
  combo.clear();
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  for (const std::int32_t method : methods) {
    combo.AddItem(preferences.GetShearAggregationMethodName(method, false), method);
  }
  // The first item is the fallback both for no earlier choice and for one that the new list lacks,
  // such as method 0 in the speed SD list.
  if (!bKept || !combo.SelectItemData(nKept)) {
    combo.setCurrentIndex(0);
  }
}

// The bins the user chose: the width and start the panel shows in place of
// unset ones are a unit's, and must not make the settings differ from those
// of the unit's last run.
aeolyx_engine_lib::CBinSettings ChosenBins(const aeolyx_engine_lib::CBinSettings& shown) {
  aeolyx_engine_lib::CBinSettings bins(shown);
  // Only unset values go back to -1. With an unset width shown as 0.5 and a start set to 2, the
  // result holds -1 for the width and 2 for the start, so redrawing the panel never looks like a
  // change by the user.
  for (aeolyx_engine_lib::COptionalFloat* pValue : {&bins.m_fBinWidth, &bins.m_fBinStart}) {
    if (!pValue->m_bIsSet) {
      pValue->m_fValue = -1.0f;
    }
  }
  return bins;
}

// Names what a column measures, for use as the units text of the bins. A column without a
// measurement type gives its own label, and a type whose default name is empty gives "<unknown>",
// so a type without a name still yields some text.
std::string GetQuantityName(const aeolyx_engine_lib::CDataColumn& column) {
  if (column.GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::NA) {
    return column.GetLabel(false);
  }
  const std::string_view name = aeolyx_engine_lib::GetDefaultTypeNames(column.GetMeasurementType()).m_sName;
  return name.empty() ? std::string("<unknown>") : std::string(name);
}

}  // namespace

// Builds the window without results. The settings objects are made later by PrepareSettings, and
// until then UpdateControls hides the controls that need data.
CDlgAnalyzeWindShear::CDlgAnalyzeWindShear(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_WIND_SHEAR, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  m_bOfferAllDatasetsEntry = true;
  // There may be no profile store; the flag then keeps its initial value. A missing entry reads as
  // 0, and only the value 1 turns the debug text on.
  if (const platform::CProfileStore* pProfile = GetApplicationProfile()) {
    m_bShowDebugText = pProfile->ReadProfileInt("Settings", "Master", 0) == 1;
  }
  // A twip is 1/1440 inch, so at 96 pixels per inch the minimum is 800 by 600 pixels, below the
  // starting size of 1100 by 750.
  SetMinimumSizeInTwips(12000, 9000);
  CreateControls();
  resize(1100, 750);
  // Qt holds back the resize event of a widget that is not yet visible, so resizeEvent cannot be
  // relied on here and the first layout is done directly.
  LayoutControls();
  UpdateControls();
}

CDlgAnalyzeWindShear::~CDlgAnalyzeWindShear() = default;

// Creates the controls, then lists them in the left column, then connects them. The order matters:
// the column rows store the pointers as they are at that moment, so a control created after its
// row would be listed as null.
void CDlgAnalyzeWindShear::CreateControls() {
  CreateDatasetCombo();
  m_plblDisplay = MakeAnalysisControl<QLabel>(*this, 6664, {8, 58, kLeftWidth, 18}, "Display");
  m_pcmbDisplay = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_SHEAR_DISPLAY, {8, 78, kLeftWidth, 24});
  m_plblVersus = MakeAnalysisControl<QLabel>(*this, 2854, {8, 108, kLeftWidth, 18}, "versus");
  m_pcmbVersus = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_SHEAR_VERSUS, {8, 128, kLeftWidth, 24});
  m_plblLaw = MakeAnalysisControl<QLabel>(*this, 7028, {8, 158, 90, 20}, "Shear profile");
  m_pradLogLaw = MakeAnalysisControl<QRadioButton>(*this, IDC_SHEAR_LOG_LAW, {100, 156, 70, 24}, "log law");
  m_pradPowerLaw = MakeAnalysisControl<QRadioButton>(*this, IDC_SHEAR_POWER_LAW, {172, 156, 86, 24}, "power law");
  // Radio buttons under one parent exclude each other in Qt. The group confines that to the two
  // laws, so that picking a law does not clear the choice of format or weighting.
  auto* pLawGroup = new QButtonGroup(this);
  pLawGroup->addButton(m_pradLogLaw);
  pLawGroup->addButton(m_pradPowerLaw);
  m_plblFormat = MakeAnalysisControl<QLabel>(*this, 3976, {8, 186, 60, 20}, "Format");
  // This creates the two format buttons, so it has to come before they are positioned.
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(70, 184, 40, 24);
  m_pradTabular->setGeometry(112, 184, 40, 24);
  m_plblMethod = MakeAnalysisControl<QLabel>(*this, 6454, {8, 214, kLeftWidth, 18}, "Shear aggregation method");
  // The speed and the speed SD methods share one place: one shows.
  m_pcmbMethod = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_SHEAR_METHOD, {8, 234, kLeftWidth, 24});
  m_pcmbMethodSD = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_SHEAR_METHOD_SD, {8, 234, kLeftWidth, 24});
  CreateOptionControls();
  m_pFilterPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 266, kLeftWidth, 170});
  // The placeholder is never seen or used by the user; it only reserves a position, to which
  // LayoutControls moves the filter panel.
  m_pFilterPlaceholder->hide();
  m_pFilterPlaceholder->setEnabled(false);

  CreatePlotsAndGrids();
  FillMethods(*m_pcmbMethod, kMethods);
  FillMethods(*m_pcmbMethodSD, kMethodsSD);

  // The rows are added from the top of the column to the bottom. Controls of which UpdateControls
  // shows just one at a time, such as the speed and speed SD lists, are entered together so that
  // they share a place.
  m_leftColumn.AddRow({{m_pDatasetCaption}});
  m_leftColumn.AddRow({{m_pcmbDatasets}});
  m_leftColumn.AddRow({{m_plblDisplay}});
  m_leftColumn.AddRow({{m_pcmbDisplay}});
  m_leftColumn.AddRow({{m_plblVersus}});
  m_leftColumn.AddRow({{m_pcmbVersus}});
  m_leftColumn.AddRow({{m_plblDirection, m_plblSectors, m_plblBinColumn}, {m_pcmbDirection, m_pcmbSectors, m_pcmbBinColumn}});
  m_leftColumn.AddRow({{m_pBinHeading}});
  m_leftColumn.AddRow({{m_plblLaw}, {m_pradLogLaw}, {m_pradPowerLaw}});
  m_leftColumn.AddRow({{m_plblFormat}, {m_pradGraphical}, {m_pradTabular}});
  m_leftColumn.AddRow({{m_plblMethod}});
  m_leftColumn.AddRow({{m_pcmbMethod, m_pcmbMethodSD}});
  m_leftColumn.AddRow({{m_pchkMinSpeed}, {m_pedtMinSpeed}, {m_plblMinSpeedUnits}, {m_pedtMinSpeedHeight},
                       {m_plblMinSpeedHeightUnits}},
                      false);
  m_leftColumn.AddRow({{m_pchkDisplacement}, {m_pedtDisplacement}}, false);
  m_leftColumn.AddRow({{m_pSpeedHeading, m_pSpeedSDHeading}});
  m_leftColumn.AddRow({{m_pchkSelectAllSpeed, m_pchkSelectAllSpeedSD}});
  m_leftColumn.AddRow({{m_plstSpeed, m_plstSpeedSD}});
  m_leftColumn.AddRow({{m_pDirectionHeading}});
  m_leftColumn.AddRow({{m_pchkSelectAllDirection}});
  m_leftColumn.AddRow({{m_plstDirection}});
  m_leftColumn.AddRow({{m_pCombinationsHeading}});
  m_leftColumn.AddRow({{m_pchkSelectAllCombinations}});
  m_leftColumn.AddRow({{m_plstCombinations}});
  m_leftColumn.AddRow({{m_pFilterPlaceholder}});

  // The versus choices depend on the display, so they are refilled before anything is computed.
  // The flag must be down again before Recalculate, which would otherwise return at once. The
  // focus goes back to the combo because the recalculation shows, hides and moves controls.
  connect(m_pcmbDisplay, &QComboBox::activated, this, [this] {
    m_bUpdatingControls = true;
    FillVersusCombo();
    m_bUpdatingControls = false;
    Recalculate(true);
    m_pcmbDisplay->setFocus();
  });
  for (CComboBoxOfIntegers* pCombo : {m_pcmbVersus, m_pcmbMethod, m_pcmbMethodSD}) {
    // pCombo is captured by value, since the handler outlives the loop variable. The activated
    // signal comes from the user's choice only, so filling or selecting in code does not start a
    // computation.
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      Recalculate(true);
      pCombo->setFocus();
    });
  }
  ConnectOptionControls();
  // The law only changes what is drawn, but for the breakdowns of the
  // time-series mean, which are computed again.
  for (QRadioButton* pRadio : {m_pradLogLaw, m_pradPowerLaw}) {
    // The clicked signal is not sent by setChecked, so UpdateData can set these buttons without
    // starting a redraw.
    connect(pRadio, &QRadioButton::clicked, this, [this] {
      // The speed shear frequency changes its series with the law.
      if (GetVersus() == VS_SECTOR_VALMEROSA || GetVersus() == VS_SECTOR_AND_HOUR_VALMEROSA ||
          GetDisplay() == SPEED_SHEAR_FREQUENCY) {
        Recalculate(true);
      } else {
        // Redisplay reads the controls first, so the new law reaches m_iShearLawSpeed before the
        // graphs are filled.
        Redisplay();
      }
    });
  }
}

void CDlgAnalyzeWindShear::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// Places the left column first and the displays after it. FitLeftColumn returns the extent of the
// column, and 10 pixels more becomes the left edge kept in m_nDisplaysLeft, so it has to run
// before ArrangeDisplays.
void CDlgAnalyzeWindShear::LayoutControls() {
  ArrangeOptionControls();
  // The constructor already lays the window out, when the filter panel may not exist yet, hence
  // both tests.
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    m_upSubdlgFilterSettings->move(m_pFilterPlaceholder->pos());
  }
  m_nDisplaysLeft = FitLeftColumn() + 10;
  ExtendFilterPanelToBottom();
  ArrangeDisplays();
  update();
}

// Offers the datasets with horizontal wind speed at several heights, since a shear profile needs
// more than one height. An empty list is how the rest of the window recognises that there is
// nothing to analyse: PrepareSettings then drops the settings and UpdateControls hides the
// controls.
std::vector<std::string> CDlgAnalyzeWindShear::GetDatasetIDsForCombo() const {
  return aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
      .GetDatasetIDsWithSeveralHeights(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
}

void CDlgAnalyzeWindShear::PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) {
  StartWithinEachDataset(criteria);
}

void CDlgAnalyzeWindShear::OnFilterScopeReset(aeolyx_engine_lib::CFilterCriteria& criteria) {
  KeepADatasetScope(criteria);
}

// The records of the last runs are cleared before the dataset handler is called, because that
// handler ends in a recalculation and unchanged settings would otherwise pass for an up-to-date
// result.
void CDlgAnalyzeWindShear::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // The data may have changed: every unit runs again.
  for (SWindShearSet& set : m_aSets) {
    set.m_lastRun.clear();
  }
  m_veer.m_lastRun.clear();
  m_veer.m_pSpeedProfileSettings.reset();
  OnDatasetSelectionChanged();
}

// The steps depend on each other: the settings must fit the new dataset before the lists are
// filled, the display combo must be filled before the versus combo that reads it, and the lists
// need their items before UpdateData(false) can tick them. The last call then computes once for
// the whole change.
void CDlgAnalyzeWindShear::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  const platform::CWaitCursor wait;
  PrepareSettings();
  OfferDatasetScopes(GetFilterSubdialog(), IsAcrossDatasets());
  m_bUpdatingControls = true;
  FillDisplayCombo();
  FillVersusCombo();
  FillColumnChoices();
  FillColumnCombinationsList();
  m_bUpdatingControls = false;
  UpdateData(false);
  Recalculate(true);
}

// Makes the speed, speed SD and veer settings fit the selected dataset, or all datasets together,
// while carrying over the user's choices. Without a suitable dataset all three are dropped, and
// callers must expect null. If a single dataset is selected but has no frame, the settings stay as
// they were.
void CDlgAnalyzeWindShear::PrepareSettings() {
  if (GetDatasetIDsForCombo().empty()) {
    m_pSettingsSpeed.reset();
    m_pSettingsSpeedSD.reset();
    m_pSettingsVeer.reset();
    return;
  }
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  // After the test that follows, a null pFrame has one meaning in this method: the analysis runs
  // across datasets.
  const aeolyx_engine_lib::CDataFrame* pFrame =
      IsAcrossDatasets() ? nullptr : aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, datasetID);
  if (pFrame == nullptr && !IsAcrossDatasets()) {
    return;
  }
  // Has to be read before the loop, which creates the settings and so would make this false.
  const bool bFirst = m_pSettingsSpeed == nullptr;
  // The tuples hold the addresses of the owning pointers, so that the loop can create an object as
  // well as change one.
  for (const auto& [pSettings, statistic, pKeys] :
       {std::tuple{&m_pSettingsSpeed, kSpeedStatistic, &m_akColumnsSpeed},
        std::tuple{&m_pSettingsSpeedSD, kSpeedSDStatistic, &m_akColumnsSpeedSD}}) {
    if (*pSettings == nullptr) {
      *pSettings = pFrame != nullptr ? std::make_unique<aeolyx_engine_lib::CVizadivaSettingsWindShear>(*pFrame, statistic, false)
                                     : std::make_unique<aeolyx_engine_lib::CVizadivaSettingsWindShear>(
                                           *m_pWorkbook, GetDatasetIDsForCombo(), statistic);
      // Across datasets the default columns become the remembered choice as a whole; for a single
      // dataset the merge at the end of the loop body does this.
      if (pFrame == nullptr) {
        *pKeys = (*pSettings)->m_akColumnsFromWhichToCalculate;
      }
    } else if (pFrame != nullptr) {
      // The frame's defaults, the columns the user chose there before (its
      // default columns on a first visit); the user's method carries over,
      // and so does the user's vane while the frame holds it.
      const std::int32_t method = (*pSettings)->m_eShearAggregationMethod;
      // The vane and the method are copied out first because InitialiseFromDataFrame puts the
      // frame's defaults in place.
      const aeolyx_engine_lib::TriKey vane = (*pSettings)->m_kWDColumn;
      (*pSettings)->InitialiseFromDataFrame(*pFrame, *pKeys, false);
      (*pSettings)->m_eShearAggregationMethod = method;
      // A vane of the previous dataset usually does not exist in this one; the default of the new
      // frame then stands.
      if (pFrame->FindColumnByTriKey(vane) != nullptr) {
        (*pSettings)->m_kWDColumn = vane;
      }
    } else {
      (*pSettings)->m_akColumnsFromWhichToCalculate = *pKeys;
    }
    // The remembered keys cover every dataset visited, and only this dataset's part is exchanged.
    // After ticking columns in A and then going to B, the list holds the choices for both, so that
    // returning to A finds A's again.
    if (pFrame != nullptr) {
      *pKeys = aeolyx_engine_lib::ReplaceKeysOfDataset(*pKeys, (*pSettings)->m_akColumnsFromWhichToCalculate,
                                                        *m_pWorkbook, datasetID);
    }
  }
  if (pFrame != nullptr) {
    // The veer of one dataset: its direction columns, the user's weighting.
    if (m_pSettingsVeer == nullptr) {
      m_pSettingsVeer = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsWindVeer>(*pFrame);
    } else {
      // The frame's defaults, but the directions the user ticked stay while
      // the frame holds them.
      std::vector<aeolyx_engine_lib::TriKey> ticked = m_pSettingsVeer->m_akDirectionColumns;
      // Overwrites the direction columns, which is why the ticked ones were copied beforehand.
      m_pSettingsVeer->SetDefaultColumns(*pFrame);
      // Drops the ticks that the new frame does not hold. If two vanes of another dataset were
      // ticked and neither exists here, the list ends up empty and the defaults just set remain.
      std::erase_if(ticked, [pFrame](const aeolyx_engine_lib::TriKey& key) {
        return pFrame->FindColumnByTriKey(key) == nullptr;
      });
      if (!ticked.empty()) {
        m_pSettingsVeer->m_akDirectionColumns = std::move(ticked);
      }
    }
  }
  if (bFirst) {
    // The first frame's own law and methods start the window; later the
    // user's choices carry over.
    const aeolyx_engine_lib::CDataFrame* pFirst =
        pFrame != nullptr ? pFrame : aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, GetDatasetIDsForCombo().front());
    if (pFirst != nullptr) {
      // Law 0 in the frame's metadata selects the log law; any other value is taken as the power
      // law, matching the two radio buttons.
      m_iShearLawSpeed = pFirst->GetMetadata().m_eShearLaw == 0 ? 0 : 1;
    }
    // The speed combo lists all four methods, so its selection needs no fallback. The speed SD
    // combo lacks methods 0 and 1, and with either of them it goes to its first entry, method 2.
    m_pcmbMethod->SelectItemData(m_pSettingsSpeed->m_eShearAggregationMethod);
    if (!m_pcmbMethodSD->SelectItemData(m_pSettingsSpeedSD->m_eShearAggregationMethod)) {
      m_pcmbMethodSD->setCurrentIndex(0);
    }
  }
}

// Returns the item data of the selected display, or -1 when nothing is selected, as before the
// first fill.
int CDlgAnalyzeWindShear::GetDisplay() const {
  std::int64_t nDisplay = -1;
  return m_pcmbDisplay->GetSelectedItemData(nDisplay) ? static_cast<int>(nDisplay) : -1;
}

// Returns -1 when nothing is selected, in the same way as GetDisplay.
int CDlgAnalyzeWindShear::GetVersus() const {
  std::int64_t nVersus = -1;
  return m_pcmbVersus->GetSelectedItemData(nVersus) ? static_cast<int>(nVersus) : -1;
}

// Keeps the current display over a refill. The first fill starts with SPEED_SHEAR, and a display
// that is not offered in the new scope, single dataset or across datasets, gives way to the first
// entry.
void CDlgAnalyzeWindShear::FillDisplayCombo() {
  const int nKept = GetDisplay();
  m_pcmbDisplay->clear();
  for (const SWindShearChoice& choice : GetWindShearDisplayChoices(!IsAcrossDatasets())) {
    m_pcmbDisplay->AddItem(choice.m_szText, choice.m_nItemData);
  }
  if (!m_pcmbDisplay->SelectItemData(nKept < 0 ? SPEED_SHEAR : nKept)) {
    m_pcmbDisplay->setCurrentIndex(0);
  }
}

// The offered breakdowns depend on the display, on the scope and on whether there is a mean wind
// direction column. That last test covers the workbook's datasets, not just the selected one. In a
// workbook without datasets the combo is left untouched.
void CDlgAnalyzeWindShear::FillVersusCombo() {
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  const int nKept = GetVersus();
  const int nDisplay = GetDisplay();
  const bool bDirection =
      !aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
           .GetColumnKeysOfType(m_pWorkbook->GetDatasetIDs(true),
                                aeolyx_engine_lib::MakeTypeKey(aeolyx_engine_lib::EMeasurementType::WD,
                                                               aeolyx_engine_lib::EMeasurementSubtype::MEAN))
           .empty();
  m_pcmbVersus->clear();
  for (const SWindShearChoice& choice : GetWindShearVersusChoices(nDisplay, !IsAcrossDatasets(), bDirection)) {
    m_pcmbVersus->AddItem(choice.m_szText, choice.m_nItemData);
  }
  m_pcmbVersus->SelectItemData(nKept);
}

// With false, writes the settings into the controls; with true, reads the controls into the
// settings. Settings that do not exist are passed over in both directions, so it can be called
// before a dataset has been chosen.
void CDlgAnalyzeWindShear::UpdateData(bool bSaveAndValidate) {
  if (!bSaveAndValidate) {
    // The old value is put back at the end instead of false, so a caller that has already raised
    // the flag finds it still raised.
    const bool bWasUpdating = std::exchange(m_bUpdatingControls, true);
    m_pradLogLaw->setChecked(m_iShearLawSpeed == 0);
    m_pradPowerLaw->setChecked(m_iShearLawSpeed != 0);
    m_pradGraphical->setChecked(m_nFormat == GRAPHICAL);
    m_pradTabular->setChecked(m_nFormat == TABULAR);
    m_pchkAbsoluteVeer->setChecked(m_bPlotAbsoluteVeer);
    for (const auto& [pSettings, pList, pCombo, pKeys] :
         {std::tuple{m_pSettingsSpeed.get(), m_plstSpeed, m_pcmbMethod, &m_akColumnsSpeed},
          std::tuple{m_pSettingsSpeedSD.get(), m_plstSpeedSD, m_pcmbMethodSD, &m_akColumnsSpeedSD}}) {
      if (pSettings == nullptr) {
        continue;
      }
      // Across datasets the ticks come from the remembered keys; for a single dataset they come
      // from the settings, which hold the columns prepared for it.
      pList->CheckColumnKeys(IsAcrossDatasets() ? *pKeys : pSettings->m_akColumnsFromWhichToCalculate, true);
      pCombo->SelectItemData(pSettings->m_eShearAggregationMethod);
    }
    if (m_pSettingsVeer != nullptr) {
      m_plstDirection->CheckColumnKeys(m_pSettingsVeer->m_akDirectionColumns, true);
      // The weighting code is also the index of its radio button. A negative code turns into a
      // very large unsigned number, so one comparison rejects values out of range on either side.
      const auto nWeighting = static_cast<std::size_t>(m_pSettingsVeer->m_eSpeedWeighting);
      if (nWeighting < m_apradWeighting.size()) {
        m_apradWeighting[nWeighting]->setChecked(true);
      }
    }
    // The combinations pointer is null when the user has ticked none, so it is tested before use.
    if (m_pSettingsSpeed != nullptr && GetDisplay() == SPEED_SHEAR_BY_LAYER &&
        m_pSettingsSpeed->m_paaTwoHeightColumnCombinations != nullptr) {
      m_plstCombinations->CheckColumnArrays(*m_pSettingsSpeed->m_paaTwoHeightColumnCombinations, true);
    }
    if (m_pSettingsSpeed != nullptr) {
      // An optional keeps its number while it is not set, so the edit shows the last value beside
      // an unticked box and ticking the box brings it back into force.
      m_pchkMinSpeed->setChecked(m_pSettingsSpeed->m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet);
      ShowEditNumber(*m_pedtMinSpeed, m_pSettingsSpeed->m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_fValue);
      ShowEditNumber(*m_pedtMinSpeedHeight, m_pSettingsSpeed->m_fMinSpeedTargetHeightInMetres);
      m_pchkDisplacement->setChecked(m_pSettingsSpeed->m_ofDisplacementHeightOverride.m_bIsSet);
      ShowEditNumber(*m_pedtDisplacement, m_pSettingsSpeed->m_ofDisplacementHeightOverride.m_fValue);
      m_pchkMaxVeer->setChecked(m_pSettingsSpeed->m_ofMaxVeer.m_bIsSet);
      ShowEditNumber(*m_pedtMaxVeer, m_pSettingsSpeed->m_ofMaxVeer.m_fValue);
      m_pchkEverySensor->setChecked(m_pSettingsSpeed->m_ofEverySensorMinSpeed.m_bIsSet);
      ShowEditNumber(*m_pedtEverySensor, m_pSettingsSpeed->m_ofEverySensorMinSpeed.m_fValue);
    }
    // Comes after the settings are shown, and puts the bins that the unit used into the panel.
    ShowUnitBins();
    m_bUpdatingControls = bWasUpdating;
    return;
  }
  // The filter and bin panels first take in what was typed into them, because their stored values
  // are read further down.
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  if (m_pBinSettings->IsCreated()) {
    m_pBinSettings->UpdateData(true);
  }
  m_iShearLawSpeed = m_pradLogLaw->isChecked() ? 0 : 1;
  m_bPlotAbsoluteVeer = m_pchkAbsoluteVeer->isChecked();
  m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  const std::string datasetID = IsAcrossDatasets() ? std::string() : m_pcmbDatasets->GetSelectedDatasetID();
  for (const auto& [pSettings, pList, pCombo, pKeys] :
       {std::tuple{m_pSettingsSpeed.get(), m_plstSpeed, m_pcmbMethod, &m_akColumnsSpeed},
        std::tuple{m_pSettingsSpeedSD.get(), m_plstSpeedSD, m_pcmbMethodSD, &m_akColumnsSpeedSD}}) {
    if (pSettings == nullptr) {
      continue;
    }
    // The checked columns of the selected dataset replace its earlier ones;
    // across datasets they replace all.
    pSettings->ReplaceDatasetColumns(pList->GetCheckedColumnKeys(), *m_pWorkbook, datasetID);
    // One bin column, vane, sector count and bin panel serve the speed, speed SD and veer settings
    // alike. All get the same values even when their display is hidden, so switching the display
    // needs no transfer.
    pSettings->m_kBinColumn = m_pcmbBinColumn->GetSelectedColumnKey();
    pSettings->m_kWDColumn = m_pcmbDirection->GetSelectedColumnKey();
    pSettings->m_iSectors = static_cast<std::uint64_t>(m_pcmbSectors->GetNumberOfSectors());
    pSettings->m_BinSettings = ChosenBins(m_pBinSettings->m_BinSettings);
    std::int64_t nMethod = -1;
    pSettings->m_eShearAggregationMethod =
        pCombo->GetSelectedItemData(nMethod) ? static_cast<std::int32_t>(nMethod) : -1;
    // Without criteria the settings keep the filter they had.
    if (pCriteria != nullptr) {
      pSettings->m_FilterCriteria = *pCriteria;
    }
    *pKeys = IsAcrossDatasets() ? pSettings->m_akColumnsFromWhichToCalculate
                                : aeolyx_engine_lib::ReplaceKeysOfDataset(
                                      *pKeys, pSettings->m_akColumnsFromWhichToCalculate, *m_pWorkbook, datasetID);
    // The extra exclusions apply only to the breakdowns of the time-series mean. Their limits are
    // stored below in any case, so they survive a change to another breakdown and back.
    pSettings->m_bEnforceAdditionalFilterCriteria = IsWindShearValmerosaVariant(GetDisplay(), GetVersus());
    // The exclusions of the time-series mean's breakdowns.
    pSettings->m_ofMaxVeer = aeolyx_engine_lib::COptionalFloat(ReadEditNumberOr(*m_pedtMaxVeer, pSettings->m_ofMaxVeer.m_fValue), m_pchkMaxVeer->isChecked());
    // The stored number serves as the fallback for the edit, and the check box alone decides
    // whether the limit is set.
    pSettings->m_ofEverySensorMinSpeed =
        aeolyx_engine_lib::COptionalFloat(ReadEditNumberOr(*m_pedtEverySensor, pSettings->m_ofEverySensorMinSpeed.m_fValue), m_pchkEverySensor->isChecked());
  }
  if (m_pSettingsVeer != nullptr) {
    m_pSettingsVeer->SetDirectionColumnsForDataset(m_plstDirection->GetCheckedColumnKeys(), *m_pWorkbook, datasetID);
    // The button's index is the weighting code, as in the other direction; if none is checked, the
    // earlier weighting stays.
    for (std::size_t n = 0; n < m_apradWeighting.size(); ++n) {
      if (m_apradWeighting[n]->isChecked()) {
        m_pSettingsVeer->m_eSpeedWeighting = static_cast<std::int32_t>(n);
      }
    }
    m_pSettingsVeer->m_kBinColumn = m_pcmbBinColumn->GetSelectedColumnKey();
    m_pSettingsVeer->m_kWDColumn = m_pcmbDirection->GetSelectedColumnKey();
    m_pSettingsVeer->m_iSectors = static_cast<std::uint64_t>(m_pcmbSectors->GetNumberOfSectors());
    m_pSettingsVeer->m_BinSettings = ChosenBins(m_pBinSettings->m_BinSettings);
    if (pCriteria != nullptr) {
      m_pSettingsVeer->m_FilterCriteria = *pCriteria;
    }
  }
  if (m_pSettingsSpeed != nullptr) {
    // The minimum speed and the displacement height belong to the speed
    // profiles only.
    m_pSettingsSpeed->m_ofMinSpeedMPSForTargetHeightSpeedSensors =
        aeolyx_engine_lib::COptionalFloat(ReadEditNumberOr(*m_pedtMinSpeed, m_pSettingsSpeed->m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_fValue), m_pchkMinSpeed->isChecked());
    m_pSettingsSpeed->m_fMinSpeedTargetHeightInMetres = ReadEditNumberOr(*m_pedtMinSpeedHeight, m_pSettingsSpeed->m_fMinSpeedTargetHeightInMetres);
    // None checked: no combinations.
    const std::vector<std::vector<std::string>> combinations = m_plstCombinations->GetCheckedColumnArrays();
    // An empty choice is stored as a null pointer, not as an empty list, and the branch that ticks
    // the combinations tests for that.
    if (combinations.empty()) {
      m_pSettingsSpeed->m_paaTwoHeightColumnCombinations.reset();
    } else {
      m_pSettingsSpeed->SetTwoHeightColumnCombinations(combinations);
    }
    float fDisplacement = ReadEditNumberOr(*m_pedtDisplacement, m_pSettingsSpeed->m_ofDisplacementHeightOverride.m_fValue);
    // Heights within 0.0001 of zero count as exactly zero: 0.00005 and -0.00005 both become 0,
    // while 0.5 is kept.
    if (std::fabs(fDisplacement) < 0.0001f) {
      fDisplacement = 0.0f;
    }
    m_pSettingsSpeed->m_ofDisplacementHeightOverride =
        aeolyx_engine_lib::COptionalFloat(fDisplacement, m_pchkDisplacement->isChecked());
  }
}

// Shows in the bin panel the edges the current result was computed with. Each display has its own
// source: the frequency displays their own edges, the veer its bins, and speed and speed SD the
// bins of their set, taken from the two-way unit when bins are combined with sectors. It does
// nothing when no bin settings are shown. ChosenBins keeps the numbers displayed this way from
// being taken for the user's.
void CDlgAnalyzeWindShear::ShowUnitBins() {
  const int nDisplay = GetDisplay();
  const int nVersus = GetVersus();
  if (m_pSettingsSpeed == nullptr || !AreWindShearBinSettingsShown(nDisplay, nVersus)) {
    return;
  }
  if (IsWindShearFrequencyDisplay(nDisplay)) {
    m_pBinSettings->ShowUnitBins(GetFrequency(nDisplay).m_afEdges);
  } else if (nDisplay == DIRECTION_SHEAR) {
    m_pBinSettings->ShowUnitBins(m_veer.m_byBin.m_afBinEdges);
  } else {
    const SWindShearSet& set = GetSet(nDisplay == SPEED_SD_SHEAR);
    m_pBinSettings->ShowUnitBins(nVersus == VS_DATA_COLUMN_AND_SECTOR ? set.m_byBinAndSector.m_afBinEdges
                                                                       : set.m_byBin.m_afBinEdges);
  }
}

// Gives an empty text when the selected key leads to no column.
std::string CDlgAnalyzeWindShear::GetBinColumnName() const {
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbBinColumn->GetSelectedColumnKey());
  return pColumn == nullptr ? std::string() : GetQuantityName(*pColumn);
}

// The frequency displays sort the shear or veer values themselves into bins, so their quantity
// comes from the frequency column and not from the bin column combo.
std::string CDlgAnalyzeWindShear::GetBinQuantityName() const {
  if (IsWindShearFrequencyDisplay(GetDisplay())) {
    const aeolyx_engine_lib::CDataColumn* pColumn = GetFrequencyColumn(GetDisplay());
    return pColumn == nullptr ? std::string() : GetQuantityName(*pColumn);
  }
  return GetBinColumnName();
}

// Derives visibility and enabled state from the display, the versus choice, the format and the
// data, and changes no settings. The conditions build on bData, so without data the controls
// governed by it are hidden.
void CDlgAnalyzeWindShear::UpdateControls() {
  const bool bData = !GetDatasetIDsForCombo().empty() && m_pSettingsSpeed != nullptr;
  const int nDisplay = GetDisplay();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pDatasetCaption, m_pcmbDatasets, m_plblDisplay,
                                                           m_pcmbDisplay, m_plblLaw, m_pradLogLaw, m_pradPowerLaw,
                                                           m_plblFormat, m_pradGraphical, m_pradTabular}) {
    pControl->setVisible(bData);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblVersus, m_pcmbVersus}) {
    // The range test relies on the numeric order of the display codes: a display given a value
    // between these two would show the versus combo as well.
    pControl->setVisible(bData && nDisplay >= SPEED_SHEAR && nDisplay <= DIRECTION_SHEAR);
  }
  // Against height one profile draws the law of its own fit; the side-by-
  // side profiles, the breakdowns and the hourly shear beside the speed draw
  // the chosen one, the tables of two breakdowns at once show its parameter
  // and the speed shear frequency counts it.
  const int nVersus = GetVersus();
  // Covers the breakdowns by two things at once. The range again depends on the order of the
  // codes, and the time-series variant lies outside it and is named separately.
  const bool bTwoWay = (nVersus >= VS_DATA_COLUMN_AND_SECTOR && nVersus <= VS_SECTOR_AND_HOUR) ||
                       nVersus == VS_SECTOR_AND_HOUR_VALMEROSA;
  // The law is disabled, not hidden, when it has no effect. Speed shear by sector and hour, for
  // example, enables it in both formats: as a plot through the format test, as a table through
  // bTwoWay.
  const bool bLaw = (nDisplay == SHEAR_AND_SPEED_BY_HOUR && m_nFormat == GRAPHICAL) || nDisplay == SPEED_SHEAR_FREQUENCY ||
                    (nDisplay == SPEED_SHEAR &&
                     (((IsAcrossDatasets() || nVersus != VS_HEIGHT) && m_nFormat == GRAPHICAL) || bTwoWay));
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblLaw, m_pradLogLaw, m_pradPowerLaw}) {
    pControl->setEnabled(bLaw);
  }
  const bool bMethod = bData && IsWindShearMethodShown(nDisplay, nVersus);
  m_plblMethod->setVisible(bMethod);
  m_pcmbMethod->setVisible(bMethod && nDisplay != SPEED_SD_SHEAR);
  m_pcmbMethodSD->setVisible(bMethod && nDisplay == SPEED_SD_SHEAR);

  const bool bProfileDisplay = nDisplay == SPEED_SHEAR || nDisplay == SPEED_SD_SHEAR || nDisplay == DIRECTION_SHEAR;
  const bool bBySector = IsWindShearVersusBySector(nDisplay, nVersus);
  const bool bSectorsShown = bData && !IsAcrossDatasets() && bProfileDisplay && bBySector;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblDirection, m_pcmbDirection, m_plblSectors, m_pcmbSectors}) {
    pControl->setVisible(bSectorsShown);
  }
  // With a single vane there is nothing to choose, so the combo is shown but disabled.
  m_pcmbDirection->setEnabled(bBySector && m_pcmbDirection->count() > 1);
  m_pcmbSectors->setEnabled(bBySector);
  const bool bByBin = nVersus == VS_DATA_COLUMN || nVersus == VS_DATA_COLUMN_AND_SECTOR;
  m_plblBinColumn->setVisible(bData && bProfileDisplay && bByBin);
  m_pcmbBinColumn->setVisible(bData && bProfileDisplay && bByBin);
  const bool bBins = bData && AreWindShearBinSettingsShown(nDisplay, nVersus);
  m_pBinHeading->setVisible(bBins);
  m_pBinSettings->setVisible(bBins);

  const bool bMinSpeed = bData &&
                         (nDisplay == SHEAR_AND_SPEED_BY_HOUR || nDisplay == SPEED_SHEAR || nDisplay == SPEED_SD_SHEAR) &&
                         !IsWindShearValmerosaVariant(nDisplay, nVersus);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pchkMinSpeed, m_pedtMinSpeed, m_plblMinSpeedUnits,
                                                           m_pedtMinSpeedHeight, m_plblMinSpeedHeightUnits}) {
    pControl->setVisible(bMinSpeed);
    // The check box itself always stays enabled, as otherwise it could not be ticked again; the
    // fields beside it follow its state.
    pControl->setEnabled(pControl == m_pchkMinSpeed || m_pchkMinSpeed->isChecked());
  }
  const bool bDisplacement = bData && ((nDisplay >= SHEAR_AND_SPEED_BY_HOUR && nDisplay <= SPEED_SD_SHEAR) ||
                                       nDisplay == SPEED_SHEAR_FREQUENCY || nDisplay == SPEED_SD_SHEAR_FREQUENCY);
  m_pchkDisplacement->setVisible(bDisplacement);
  m_pedtDisplacement->setVisible(bDisplacement);
  m_pedtDisplacement->setEnabled(m_pchkDisplacement->isChecked());

  const bool bExclusions =
      bData && (nVersus == VS_SECTOR_VALMEROSA || nVersus == VS_SECTOR_AND_HOUR_VALMEROSA) && bProfileDisplay;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_plblTimeSeriesNote, m_plblExclude, m_pchkMaxVeer,
                                                           m_pedtMaxVeer, m_pchkEverySensor, m_pedtEverySensor}) {
    pControl->setVisible(bExclusions);
  }
  // The veer needs vanes at two heights at least.
  const std::vector<std::string> withVanes = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetDatasetIDsWithSeveralHeights(
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD));
  // Across datasets no single dataset can be looked up, so the limit on the veer stays available
  // there.
  const bool bVeer = IsAcrossDatasets() ||
                     std::ranges::find(withVanes, m_pcmbDatasets->GetSelectedDatasetID()) != withVanes.end();
  m_pchkMaxVeer->setEnabled(bVeer);
  m_pedtMaxVeer->setEnabled(bVeer && m_pchkMaxVeer->isChecked());
  m_pedtEverySensor->setEnabled(m_pchkEverySensor->isChecked());

  const bool bSpeedColumns = bData && (nDisplay == SHEAR_AND_SPEED_BY_HOUR || nDisplay == SPEED_SHEAR ||
                                       nDisplay == SPEED_SHEAR_BY_LAYER || nDisplay == SPEED_SHEAR_FREQUENCY);
  const bool bSDColumns = bData && (nDisplay == SPEED_SD_SHEAR || nDisplay == SPEED_SD_SHEAR_FREQUENCY);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pSpeedHeading, m_pchkSelectAllSpeed, m_plstSpeed}) {
    pControl->setVisible(bSpeedColumns);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pSpeedSDHeading, m_pchkSelectAllSpeedSD, m_plstSpeedSD}) {
    pControl->setVisible(bSDColumns);
  }
  // The select-all boxes hold no choice of their own; they are brought in line with the ticks in
  // their lists at every update.
  ShowOverallCheckState(*m_pchkSelectAllSpeed, *m_plstSpeed);
  ShowOverallCheckState(*m_pchkSelectAllSpeedSD, *m_plstSpeedSD);
  ShowOverallCheckState(*m_pchkSelectAllDirection, *m_plstDirection);
  ShowOverallCheckState(*m_pchkSelectAllCombinations, *m_plstCombinations);
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pCombinationsHeading, m_pchkSelectAllCombinations, m_plstCombinations}) {
    pControl->setVisible(bData && nDisplay == SPEED_SHEAR_BY_LAYER);
  }
  const bool bVeerDisplay = nDisplay == DIRECTION_SHEAR || nDisplay == SPEED_AND_DIRECTION_SHEAR;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pDirectionHeading, m_pchkSelectAllDirection, m_plstDirection}) {
    // The direction columns also feed the veer frequency, whereas the weighting below belongs to
    // the two profile displays and the absolute veer to the frequency alone.
    pControl->setVisible(bData && (bVeerDisplay || nDisplay == DIRECTION_SHEAR_FREQUENCY));
  }
  m_plblWeighting->setVisible(bData && bVeerDisplay);
  m_pchkAbsoluteVeer->setVisible(bData && nDisplay == DIRECTION_SHEAR_FREQUENCY);
  m_plblPlottedPoints->setVisible(bData && IsWindShearFrequencyDisplay(nDisplay));
  // The count is a member, so the text is current only if this method runs after the results are
  // filled, as it does at the end of Recalculate and Redisplay.
  m_plblPlottedPoints->setText(QString::fromStdString(
      std::string("Time steps containing valid ") +
      (nDisplay == DIRECTION_SHEAR_FREQUENCY ? "veer parameter" : "shear parameter") + ": " +
      utilities::IntToString(static_cast<std::int32_t>(m_nPlottedPoints), true)));
  for (QRadioButton* pRadio : m_apradWeighting) {
    pRadio->setVisible(bData && bVeerDisplay);
  }
  if (bBins) {
    m_pBinSettings->m_strUnits = QString::fromStdString(GetBinQuantityName());
  }
  m_pBinSettings->UpdateControlStates();
}

// Runs the whole way from the controls to the results. With bWriteBack false the controls stay as
// the user typed them; with true they show the values as stored, so that a displacement height
// typed as 0.00005 turns into 0.
void CDlgAnalyzeWindShear::Recalculate(bool bWriteBack) {
  // Stops a computation on half-filled lists; whoever raised the flag calls again once it is down.
  if (m_bUpdatingControls) {
    return;
  }
  const platform::CWaitCursor wait;
  UpdateData(true);
  UpdateControls();
  ShowHideDisplays();
  AnalyzeShear();
  FillGraphs();
  FillGrids();
  if (bWriteBack) {
    UpdateData(false);
  }
  // Runs a second time because the computation and the write-back can change what it depends on,
  // such as the number of plotted points and the ticks in the lists. The layout comes last, since
  // it works with the controls that are now visible.
  UpdateControls();
  LayoutControls();
}

// Draws the existing results again without AnalyzeShear, so it suits only changes that leave the
// computed units valid, such as a change of law for most displays. It writes nothing back to the
// controls and rearranges the displays but not the left column.
void CDlgAnalyzeWindShear::Redisplay() {
  UpdateData(true);
  ShowHideDisplays();
  FillGraphs();
  FillGrids();
  ArrangeDisplays();
  UpdateControls();
}

}  // namespace ui
