/*
 * Averages column values by hour of the day and shows the result in one of four widgets that share
 * the same area: annual or monthly, as graph or table. A change of dataset, columns, type, filter
 * or display ends in Recalculate, which takes its keys from the ticked list or, across datasets,
 * from the type combo. ReadControls has to run before it, since the calculation works from
 * m_nDisplay and the filter panel's data and not from the buttons. Graphs and tables are filled
 * together, so a change of format is only a matter of visibility, settled in UpdateControlStates.
 */
#include "ui/analysis/dlg_analyze_diurnal_profile.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "engine/foundation/dates/time_zones.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/diurnal_profile_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/owning_window_message.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/filter_months.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/dozen_plots.h"
#include "ui/plots/plot_diurnal_profile.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// Stands in the table for a key whose column the workbook does not return.
constexpr platform::ColorRef kMissingColumnColor = 0x0000FF;
constexpr platform::ColorRef kNotMeanTableColor = 0xFFFFFF;

// Selects the visible columns of any origin in display order. RefillColumnList uses it twice: with
// an empty key to fill the list, and with the mean wind speed key to find the default ticks.
aeolyx_engine_lib::CColumnExpression DatasetColumns(const std::string& datasetID,
                                                    const aeolyx_engine_lib::STypeSubtypeKey& key) {
  return aeolyx_engine_lib::CColumnExpression(datasetID, key, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                              aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// A null column counts as not a mean speed, so one missing column is enough to turn the axis text
// in Recalculate from "Mean Wind Speed" to "Mean Value".
bool IsMeanSpeed(const aeolyx_engine_lib::CDataColumn* pColumn) {
  return pColumn != nullptr && pColumn->GetType() == ToCode(EMeasurementType::HWS) &&
         pColumn->GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
}

// The table's colour of a column: its type's for a mean, white otherwise.
platform::ColorRef TableColor(const aeolyx_engine_lib::CDataColumn* pColumn) {
  // Recalculate passes on whatever GetDataColumn returned, null included, so this test has to
  // precede the reads below.
  if (pColumn == nullptr) {
    return kMissingColumnColor;
  }
  if (pColumn->GetSubtype() != ToCode(EMeasurementSubtype::MEAN)) {
    return kNotMeanTableColor;
  }
  return static_cast<platform::ColorRef>(aeolyx_engine_lib::GetMeasurementTypeColor(pColumn->GetMeasurementType()));
}

}  // namespace

CDlgAnalyzeDiurnalProfile::CDlgAnalyzeDiurnalProfile(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_DIURNAL_PROFILE, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  // Must be set before CreateControls, which creates the dataset combo.
  m_bOfferAllDatasetsEntry = true;
  CreateControls();
  // LayoutControls derives the result area from width() and height(), so the size is set first.
  resize(1000, 700);
  LayoutControls();
  UpdateControlStates();
}

// Defined here and not in the header, where the two formatter classes are only forward declared:
// the unique_ptr members need the complete types to delete them.
CDlgAnalyzeDiurnalProfile::~CDlgAnalyzeDiurnalProfile() = default;

void CDlgAnalyzeDiurnalProfile::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(8, 8, 264, 18);
  m_pcmbDatasets->setGeometry(8, 28, 264, 24);
  m_pTypeCaption = MakeAnalysisControl<QLabel>(*this, 3108, {8, 58, 264, 18}, "Display primary columns of type");
  m_pcmbType = MakeAnalysisControl<CComboBoxOfColumnTypes>(*this, IDC_DIURNAL_TYPE, {8, 78, 264, 24});
  m_pColumnsCaption = MakeAnalysisControl<QLabel>(*this, 3764, {8, 58, 264, 18}, "Data columns");
  m_plstColumns = MakeAnalysisControl<CLegacyCheckboxListOfColumns>(*this, IDC_DIURNAL_COLUMNS, {8, 78, 264, 180});
  // Ticks are reported through OnCheckListChanged and not through a Qt signal.
  m_plstColumns->SetCallback(this);
  m_pbtnClearAll = MakeAnalysisControl<QPushButton>(*this, IDC_DIURNAL_CLEAR_ALL, {8, 262, 90, 24}, "Clear All");
  auto* pDisplay = MakeAnalysisControl<QLabel>(*this, 6254, {8, 294, 60, 20}, "Display");
  m_pradSingle = MakeAnalysisControl<QRadioButton>(*this, IDC_DIURNAL_SINGLE_PROFILE, {70, 294, 110, 20},
                                                   "single profile");
  m_pradByMonth = MakeAnalysisControl<QRadioButton>(*this, IDC_DIURNAL_BY_MONTH, {182, 294, 90, 20}, "by month");
  // Qt makes radio buttons with the same parent exclusive unless they are grouped, so a group of
  // their own keeps these two independent of other radio buttons in the window. The ids are the
  // EDisplay values.
  auto* pDisplayGroup = new QButtonGroup(this);
  pDisplayGroup->addButton(m_pradSingle, SINGLE_PROFILE);
  pDisplayGroup->addButton(m_pradByMonth, BY_MONTH);
  m_pradSingle->setChecked(true);
  auto* pFormat = MakeAnalysisControl<QLabel>(*this, 4328, {8, 320, 60, 20}, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(70, 318, 40, 24);
  m_pradTabular->setGeometry(112, 318, 40, 24);
  // Never shown: it only reserves a rectangle and a row of the left column under the filter
  // placeholder's id.
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 350, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{m_pDatasetCaption}});
  m_leftColumn.AddRow({{m_pcmbDatasets}});
  // The type stands where the columns list does: only one of them shows.
  m_leftColumn.AddRow({{m_pTypeCaption, m_pColumnsCaption}});
  m_leftColumn.AddRow({{m_pcmbType, m_plstColumns}});
  m_leftColumn.AddRow({{m_pbtnClearAll}}, false);
  m_leftColumn.AddRow({{pDisplay}, {m_pradSingle}, {m_pradByMonth}});
  m_leftColumn.AddRow({{pFormat}, {m_pradGraphical}, {m_pradTabular}});
  m_leftColumn.AddRow({{pPlaceholder}});

  // The rectangle is provisional, as LayoutControls gives all four result widgets their real
  // geometry. Having this window as parent, the widgets are deleted by Qt, so the raw pointers
  // need no cleanup.
  m_pAnnualPlot = MakeAnalysisPlot<CPlotDiurnalProfile>(*this, 1720, {0, 0, 100, 100});
  m_pMonthlyPlots = new CDozenPlots(this);
  SetControlID(*m_pMonthlyPlots, 1721);
  // Initial texts only; each Recalculate replaces them with the filter description, the column
  // label and the time zone.
  m_pMonthlyPlots->m_sTitle = "Diurnal Profile";
  m_pMonthlyPlots->m_sYAxisLabel = "Mean wind speed";
  m_pMonthlyPlots->m_sXAxisLabel = "Hour of Day";
  m_pAnnualGrid = new CGridFormattedData(this);
  SetControlID(*m_pAnnualGrid, 4568);
  m_pAnnualGrid->CreateGrid();
  m_pMonthlyGrid = new CGridFormattedData(this);
  SetControlID(*m_pMonthlyGrid, 4570);
  m_pMonthlyGrid->CreateGrid();

  for (QRadioButton* pButton : {m_pradSingle, m_pradByMonth}) {
    // Qt emits clicked for the user's clicks but not for setChecked, so checking the default
    // button above starts no calculation. A switch to monthly needs the full calculation, because
    // monthly profiles are not generated while the single profile is displayed.
    connect(pButton, &QRadioButton::clicked, this, [this] {
      const platform::CWaitCursor wait;
      ReadControls();
      Recalculate();
      UpdateControlStates();
    });
  }
  // The handler only unticks; recalculating is left to OnCheckListChanged.
  connect(m_pbtnClearAll, &QPushButton::clicked, this, [this] { m_plstColumns->UncheckAll(); });
  // Qt emits activated only when the user picks an entry, so refilling the combo or selecting a
  // type from code does not come through here.
  connect(m_pcmbType, &QComboBox::activated, this, [this] { RefreshResults(); });
}

bool CDlgAnalyzeDiurnalProfile::event(QEvent* pEvent) {
  platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent);
  // Everything but this one message, ordinary Qt events included, goes on to the base class.
  if (pMessage == nullptr || pMessage->GetMessage() != WMU_DIURNAL_CHECKS_CHANGED) {
    return CDlgAnalyze::event(pEvent);
  }
  // The message may come with or without an object. If there is one, it is freed here, before the
  // profiles are calculated again.
  if (auto* pOwning = dynamic_cast<platform::COwningWindowMessageEvent*>(pMessage)) {
    pOwning->FreeObject();
  }
  OnCheckListChanged();
  return true;
}

void CDlgAnalyzeDiurnalProfile::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeDiurnalProfile::LayoutControls() {
  // Leaves a gap of 12 pixels beside the left column. If FitLeftColumn returned 272 in a window
  // 1000 wide, the results would start at 284 and be 716 wide; in a window narrower than the left
  // column the width stops at 0 instead of going negative.
  const int nLeft = FitLeftColumn() + 12;
  ExtendFilterPanelToBottom();
  const QRect area(nLeft, 0, std::max(0, width() - nLeft), height());
  // The four can share one rectangle because UpdateControlStates shows just one of them at a time.
  for (QWidget* pResult :
       std::initializer_list<QWidget*>{m_pAnnualPlot, m_pMonthlyPlots, m_pAnnualGrid, m_pMonthlyGrid}) {
    pResult->setGeometry(area);
  }
}

void CDlgAnalyzeDiurnalProfile::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // Refills the type combo or column list from the changed workbook and calculates again, so no
  // separate Recalculate is needed here.
  OnDatasetSelectionChanged();
}

void CDlgAnalyzeDiurnalProfile::ConfigureFilterScope() {
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  // The panel may not exist yet when a dataset is chosen; there is then nothing to configure.
  if (pFilter == nullptr || !pFilter->IsCreated()) {
    return;
  }
  pFilter->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, true);
  pFilter->ArrangeControls();
  // The two flags follow the dataset selection and are set before the scope combo is filled. In a
  // state that is neither of these two, both are false.
  pFilter->m_bOfferAcrossDatasets = m_nDatasetSelectionState == ALL_DATASETS;
  pFilter->m_bOfferWithinDataset = m_nDatasetSelectionState == ONE_DATASET;
  pFilter->FillScopeCombo();
  pFilter->UpdateControlStates();
}

// The order matters: the base class handles the selection first, then the filter scope and the
// type combo or column list are brought into line with it, and only then does Recalculate run,
// because GetKeysToProfile reads its keys from those controls.
void CDlgAnalyzeDiurnalProfile::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  const platform::CWaitCursor wait;
  ReadControls();
  ConfigureFilterScope();
  if (m_nDatasetSelectionState == ALL_DATASETS) {
    // The chosen type is read before the refill discards it. An empty combo, as on the first use,
    // starts from HWS.
    const std::int32_t nKept = m_pcmbType->count() > 0 ? m_pcmbType->GetSelectedType() : ToCode(EMeasurementType::HWS);
    const QSignalBlocker block(m_pcmbType);
    m_pcmbType->FillFromTypes(aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetTypesWithPrimaryColumn(), 1);
    // The kept type may have no primary column any more; the first entry is taken then, and an
    // empty combo is left without a selection.
    if (!m_pcmbType->SelectType(nKept) && m_pcmbType->count() > 0) {
      m_pcmbType->setCurrentIndex(0);
    }
  } else {
    RefillColumnList();
  }
  Recalculate();
  LayoutControls();
  UpdateControlStates();
}

void CDlgAnalyzeDiurnalProfile::RefillColumnList() {
  // Taken before the list is filled again, so that ticks can be carried over to the columns that
  // are still listed.
  const std::vector<aeolyx_engine_lib::TriKey> kept = m_plstColumns->GetCheckedColumnKeys();
  // Filling and ticking can call back into OnCheckListChanged. The flag silences that, so the
  // caller calculates once at the end and not for a half-filled list.
  m_bRefilling = true;
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  m_plstColumns->FillFromWorkbook(*m_pWorkbook, DatasetColumns(datasetID, {}));
  m_plstColumns->UncheckAll();
  bool bFound = false;
  for (const aeolyx_engine_lib::TriKey& key : kept) {
    // The call stands to the left of ||, so each kept key is tried even after one was found. With
    // kept keys A, B and C and only B in the new list, bFound goes false, true, true, and B alone
    // is ticked.
    bFound = m_plstColumns->CheckColumnKey(key) || bFound;
  }
  // Also reached when nothing was ticked before, since the loop then has no key to find.
  if (!bFound) {
    // A dataset new to the list opens on its mean wind speeds.
    std::vector<aeolyx_engine_lib::TriKey> speeds;
    if (const aeolyx_engine_lib::CDataFrame* pFrame = aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, datasetID)) {
      for (const aeolyx_engine_lib::CDataColumn* pColumn : pFrame->FindColumns(DatasetColumns(
               std::string(), aeolyx_engine_lib::MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN)))) {
        speeds.push_back(pColumn->GetTriKey());
      }
    }
    m_plstColumns->CheckColumnKeys(speeds);
  }
  // Cleared only after the last tick; from here on a change by the user calculates again.
  m_bRefilling = false;
}

// Called by the list and, for the posted message, by event(). Control states need no call of their
// own, as Recalculate begins with them.
void CDlgAnalyzeDiurnalProfile::OnCheckListChanged() {
  if (m_bRefilling) {
    return;
  }
  const platform::CWaitCursor wait;
  ReadControls();
  Recalculate();
}

void CDlgAnalyzeDiurnalProfile::OnFilterSettingsChanged() { RefreshResults(); }

void CDlgAnalyzeDiurnalProfile::RefreshResults() {
  const platform::CWaitCursor wait;
  ReadControls();
  Recalculate();
  LayoutControls();
  UpdateControlStates();
}

// Copies the panel and the buttons into the members that the calculation and UpdateControlStates
// work from. The panel is skipped while it does not exist.
void CDlgAnalyzeDiurnalProfile::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  m_nDisplay = m_pradByMonth->isChecked() ? BY_MONTH : SINGLE_PROFILE;
  m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
}

std::vector<aeolyx_engine_lib::TriKey> CDlgAnalyzeDiurnalProfile::GetKeysToProfile() const {
  // Outside the all-datasets state the ticks decide, and no tick means an empty result, for which
  // Recalculate draws empty plots and tables.
  if (m_nDatasetSelectionState != ALL_DATASETS) {
    return m_plstColumns->GetCheckedColumnKeys();
  }
  std::vector<aeolyx_engine_lib::TriKey> keys;
  // Across datasets the ticks are ignored: the keys are the primary columns of the type chosen in
  // the combo.
  for (const aeolyx_engine_lib::CDataColumn* pColumn : aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
                                                          .GetPrimaryColumns(m_pWorkbook->GetDatasetIDs(true),
                                                                             m_pcmbType->GetSelectedType())) {
    keys.push_back(pColumn->GetTriKey());
  }
  return keys;
}

std::string CDlgAnalyzeDiurnalProfile::GetHourAxisText() const {
  // One dataset: the chosen one; across datasets: the first profiled one.
  std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  // Reads m_akProfiled, so Recalculate must have stored the new keys first. If there are none, the
  // first active dataset supplies the zone; without an active dataset the id stays empty.
  if (m_nDatasetSelectionState == ALL_DATASETS) {
    const std::vector<std::string> active = m_pWorkbook->GetDatasetIDs(true);
    datasetID = !m_akProfiled.empty() ? m_akProfiled.front().m_sDatasetID
                                      : (active.empty() ? std::string() : active.front());
  }
  const aeolyx_engine_lib::CDataFrame* pFrame = aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, datasetID);
  // The zone comes from the UTC offset of the frame's reference date. Without a frame the axis
  // reads "Hour of Day (<unknown>)".
  const std::string_view zone =
      pFrame != nullptr ? date_time_functions::GetTimeZoneIdentifier(pFrame->GetReferenceDate().m_oiUTCOffsetMinutes)
                        : std::string_view("<unknown>");
  return "Hour of Day (" + std::string(zone) + ")";
}

// Generates the profiles, then rebuilds both plots and both tables from nothing. Callers refresh
// the column list, the type combo and the members set by ReadControls beforehand.
void CDlgAnalyzeDiurnalProfile::Recalculate() {
  // Runs first because it can switch the filter panel's month and time group and read the panel
  // again, which has to happen before the criteria are fetched below.
  UpdateControlStates();
  m_akProfiled = GetKeysToProfile();
  const bool bAcross = m_nDatasetSelectionState == ALL_DATASETS;
  // Pairs each key with its colour; the loop below walks these pairs and not m_akProfiled.
  const std::vector<std::pair<aeolyx_engine_lib::TriKey, std::uint32_t>> colors =
      aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetColumnColors(m_akProfiled, bAcross);
  const platform::CWaitCursor wait;
  const std::string xText = GetHourAxisText();
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  if (const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria()) {
    // The popup is attached only while profiles are generated. The empty weak pointer detaches it
    // again, as this function's shared pointer to it ends on return.
    m_annual.SetCallbackReceiver(pStatus);
    m_annual.GenerateVizadivasForColumns(*m_pWorkbook, m_akProfiled, *pCriteria);
    m_annual.SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
    // Monthly profiles are generated only when they are displayed, which spares the work for the
    // single profile.
    if (m_nDisplay == BY_MONTH) {
      m_monthly.SetCallbackReceiver(pStatus);
      m_monthly.GenerateVizadivas(*m_pWorkbook, m_akProfiled, *pCriteria);
      m_monthly.SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
    }
  }
  // The plots' settings are saved before their series are removed and applied again once the new
  // ones are in. The first monthly plot speaks for all of them.
  const plotting::CSettingsGroupMPlotCurvilinear annualKept = m_pAnnualPlot->GetSettingsGroup();
  const plotting::CSettingsGroupMPlotCurvilinear monthlyKept = m_pMonthlyPlots->GetPlot(0).GetSettingsGroup();
  m_pAnnualPlot->RemoveAllSeries();
  m_pMonthlyPlots->RemoveAllChannels();
  auto upAnnual = std::make_unique<CGridFormatterDiurnalProfileAnnual>();
  auto upMonthly = std::make_unique<CGridFormatterDiurnalProfileMonthly>();
  bool bAllMeanSpeeds = true;
  // Labels carry the dataset name only where columns of different datasets could be confused.
  const bool bWithDatasetNames = bAcross || aeolyx_engine_lib::AreKeysFromSeveralDatasets(m_akProfiled);
  for (const auto& [key, color] : colors) {
    const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
    const std::string label = pColumn != nullptr ? pColumn->GetLabel(bWithDatasetNames) : std::string();
    // Stands before the skip below, so a column without a profile still affects the axis text.
    // With no keys at all the flag stays true.
    bAllMeanSpeeds = bAllMeanSpeeds && IsMeanSpeed(pColumn);
    const aeolyx_engine_lib::CVizadivaDiurnalProfile* pProfile = m_annual.GetDiurnalProfile(key);
    if (pProfile == nullptr) {
      continue;
    }
    const int nDecimals = pColumn != nullptr ? pColumn->GetPreferredUnits() : 3;
    const platform::ColorRef crSeries = static_cast<platform::ColorRef>(color);
    m_pAnnualPlot->SetData(*pProfile, label, crSeries);
    upAnnual->AddProfile(*pProfile, label, nDecimals, TableColor(pColumn));
    const aeolyx_engine_lib::CVizadivaDiurnalProfileByMonth* pMonths =
        m_nDisplay == BY_MONTH ? m_monthly.GetProfiles(key) : nullptr;
    // Usual for the single profile: the annual plot and table are already served, and the monthly
    // ones stay empty.
    if (pMonths == nullptr) {
      continue;
    }
    const std::vector<aeolyx_engine_lib::CVizadivaDiurnalProfile> months(pMonths->m_aMonths.begin(),
                                                                        pMonths->m_aMonths.end());
    upMonthly->AddProfiles(months, label, nDecimals, TableColor(pColumn));
    // The months come first and the annual profile last: twelve months give thirteen series, with
    // the annual one at index 12.
    std::vector<std::vector<float>> series;
    for (const aeolyx_engine_lib::CVizadivaDiurnalProfile& month : months) {
      series.push_back(month.GetHourlyMeans());
    }
    series.push_back(pProfile->GetHourlyMeans());
    m_pMonthlyPlots->AddChannel(series, crSeries, label, pColumn != nullptr ? pColumn->GetUnitsText() : std::string());
  }
  m_pAnnualPlot->ApplySettingsGroup(annualKept, true, false);
  m_pMonthlyPlots->ApplySettingsToAll(monthlyKept);
  std::string yText = bAllMeanSpeeds ? "Mean Wind Speed" : "Mean Value";
  // A single column is named on the axis by its own label, whatever bAllMeanSpeeds says.
  if (m_akProfiled.size() == 1) {
    const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_akProfiled.front());
    yText = pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
  }
  const std::string title = AppendFilterDescription("Mean Diurnal Profile");
  plotting::MPlotRectangularSettings& texts = m_pAnnualPlot->GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = yText;
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = xText;
  m_pAnnualPlot->SetTitle(title);
  m_pMonthlyPlots->m_sTitle = title;
  m_pMonthlyPlots->m_sYAxisLabel = yText;
  m_pMonthlyPlots->m_sXAxisLabel = xText;
  m_pAnnualPlot->Refresh();
  m_pAnnualPlot->update();
  m_pMonthlyPlots->UpdatePlots();
  m_pMonthlyPlots->update();
  // The grids receive the new formatters before the old ones are destroyed by the assignments
  // below. Moving a unique_ptr does not move the object, so references to the formatters stay
  // valid.
  m_pAnnualGrid->DisplayFormatter(*upAnnual, false);
  m_pMonthlyGrid->DisplayFormatter(*upMonthly, false);
  m_upAnnualTable = std::move(upAnnual);
  m_upMonthlyTable = std::move(upMonthly);
}

void CDlgAnalyzeDiurnalProfile::UpdateControlStates() {
  // By month means nothing under a filter of one month.
  const bool bOneMonth = SelectsOneMonth(GetFilterCriteria());
  m_pradSingle->setEnabled(!bOneMonth);
  m_pradByMonth->setEnabled(!bOneMonth);
  const bool bAll = m_nDatasetSelectionState == ALL_DATASETS;
  m_pTypeCaption->setVisible(bAll);
  m_pcmbType->setVisible(bAll);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pColumnsCaption, m_plstColumns, m_pbtnClearAll}) {
    pControl->setVisible(!bAll);
  }
  // Format and display combine so that one widget is visible: TABULAR with BY_MONTH shows the
  // monthly grid and hides the other three.
  const bool bGraph = m_nFormat == GRAPHICAL;
  m_pAnnualPlot->setVisible(bGraph && m_nDisplay == SINGLE_PROFILE);
  m_pMonthlyPlots->setVisible(bGraph && m_nDisplay == BY_MONTH);
  m_pAnnualGrid->setVisible(!bGraph && m_nDisplay == SINGLE_PROFILE);
  m_pMonthlyGrid->setVisible(!bGraph && m_nDisplay == BY_MONTH);
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  if (pFilter != nullptr && pFilter->IsCreated()) {
    CSubdlgFilterSettings::SOptionGroup& monthTime = pFilter->GetOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP);
    // The month and time group is enabled only for the single profile. The panel is read and
    // arranged again only when that changes, so repeated calls leave it alone.
    if (monthTime.m_bGroupEnabled != (m_nDisplay == SINGLE_PROFILE)) {
      monthTime.m_bGroupEnabled = m_nDisplay == SINGLE_PROFILE;
      pFilter->UpdateData(true);
      pFilter->ArrangeControls();
      pFilter->UpdateControlStates();
    }
  }
}

}  // namespace ui
