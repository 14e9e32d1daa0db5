#include "ui/analysis/dlg_analyze_turbine_spacing.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/effective_turbulence_table.h"
#include "grids/formatters/turbine_spacing_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/profile_store.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/panel_rows_fit.h"
#include "ui/analysis/turbulence_column_combos.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_turbine_spacing_settings.h"
#include "widgets/utilities/text_fitted_rows.h"
#include "ui/plots/plot_effective_turbulence_by_speed.h"
#include "ui/plots/plot_turbine_spacing_by_sector.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDataFrameQuery;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;

const char* const kProfileSection = "TurbineSpacingAnalysis";
const char* const kProfileFormat = "FormatGraphicalOrTabular";
const char* const kProfileDisplay = "SpacingBySectorOrTIVersusSpeed";
constexpr int kLeftWidth = 240;
constexpr int kResultsLeft = 270;

bool HasTurbulenceData(const CDataFrame& frame) {
  const CDataFrameQuery query(&frame);
  return !query
              .GetColumnsOfTypeAndSubtype(ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::SD),
                                          aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER)
              .empty() ||
         !query
              .GetColumnsOfTypeAndSubtype(ToCode(EMeasurementType::TI), ToCode(EMeasurementSubtype::MEAN),
                                          aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER)
              .empty();
}

}  // namespace

CDlgAnalyzeTurbineSpacing::CDlgAnalyzeTurbineSpacing(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_TURBINE_SPACING, pParent) {
  if (const platform::CProfileStore* pProfile = GetApplicationProfile()) {
    m_nFormat = pProfile->ReadProfileInt(kProfileSection, kProfileFormat, GRAPHICAL) == TABULAR ? TABULAR : GRAPHICAL;
    m_nDisplay = pProfile->ReadProfileInt(kProfileSection, kProfileDisplay, SPACING_BY_SECTOR) == TI_VERSUS_SPEED
                     ? TI_VERSUS_SPEED
                     : SPACING_BY_SECTOR;
  }
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  resize(1000, 700);
  LayoutControls();
}

CDlgAnalyzeTurbineSpacing::~CDlgAnalyzeTurbineSpacing() {
  if (platform::CProfileStore* pProfile = GetApplicationProfile()) {
    pProfile->WriteProfileInt(kProfileSection, kProfileFormat, m_nFormat);
    pProfile->WriteProfileInt(kProfileSection, kProfileDisplay, m_nDisplay);
  }
}

void CDlgAnalyzeTurbineSpacing::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(10, 10, kLeftWidth, 18);
  m_pcmbDatasets->setGeometry(10, 30, kLeftWidth, 24);
  m_plblSpeed = MakeAnalysisControl<QLabel>(*this, IDC_TURBINE_SPACING_SPEED_CAPTION, {10, 62, kLeftWidth, 18},
                                            "Hub height speed");
  m_pcmbSpeed =
      MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_TURBINE_SPACING_SPEED_COLUMN, {10, 82, kLeftWidth, 24});
  m_plblDirection =
      MakeAnalysisControl<QLabel>(*this, IDC_TURBINE_SPACING_DIRECTION_CAPTION, {10, 112, kLeftWidth, 18}, "Direction");
  m_pcmbDirection =
      MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_TURBINE_SPACING_DIRECTION_COLUMN, {10, 132, kLeftWidth, 24});
  m_plblSectors =
      MakeAnalysisControl<QLabel>(*this, IDC_TURBINE_SPACING_SECTORS_CAPTION, {10, 164, 110, 18}, "Direction sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_TURBINE_SPACING_SECTORS, {130, 162, 80, 24});
  auto* pPlaceholder = new QWidget(this);
  SetControlID(*pPlaceholder, IDC_FILTER_PLACEHOLDER);
  pPlaceholder->setGeometry(10, 420, kLeftWidth, 200);
  pPlaceholder->hide();

  m_plblDisplay =
      MakeAnalysisControl<QLabel>(*this, IDC_TURBINE_SPACING_DISPLAY_CAPTION, {kResultsLeft, 10, 50, 20}, "Display");
  m_pradBySector = MakeAnalysisControl<QRadioButton>(*this, IDC_TURBINE_SPACING_BY_SECTOR,
                                                     {kResultsLeft + 55, 10, 130, 20}, "spacing by sector");
  m_pradTIVersusSpeed = MakeAnalysisControl<QRadioButton>(*this, IDC_TURBINE_SPACING_TI_VS_SPEED,
                                                          {kResultsLeft + 190, 10, 100, 20}, "TI vs. speed");
  m_pchkShowDetails = MakeAnalysisControl<QCheckBox>(*this, IDC_TURBINE_SPACING_SHOW_DETAILS,
                                                     {kResultsLeft + 300, 10, 100, 20}, "Show details");
  m_pcmbSector =
      MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_TURBINE_SPACING_SECTOR, {kResultsLeft + 300, 8, 100, 24});
  m_plblFormat = MakeAnalysisControl<QLabel>(*this, IDC_TURBINE_SPACING_FORMAT_CAPTION,
                                             {kResultsLeft + 410, 10, 45, 20}, "Format");
  CreateFormatSwitch(true);
  m_pradGraphical->setGeometry(kResultsLeft + 460, 10, 40, 20);
  m_pradTabular->setGeometry(kResultsLeft + 505, 10, 40, 20);
  m_pStatusIcon = MakeAnalysisControl<QLabel>(*this, IDC_TURBINE_SPACING_STATUS_ICON, {kResultsLeft, 38, 16, 16});
  m_pStatusText = MakeAnalysisControl<QLabel>(*this, IDC_TURBINE_SPACING_STATUS_TEXT, {kResultsLeft + 22, 38, 500, 18});
  m_pSpacingPlot = MakeAnalysisPlot<CPlotTurbineSpacingBySector>(*this, IDC_TURBINE_SPACING_PLOT);
  m_pTIPlot = MakeAnalysisPlot<CPlotEffectiveTurbulenceBySpeed>(*this, IDC_TURBINE_SPACING_TI_PLOT);
  m_pSpacingGrid =
      MakeAnalysisControl<CGridFormattedData>(*this, IDC_TURBINE_SPACING_GRID, {kResultsLeft, 60, 400, 300});
  m_pTIGrid = MakeAnalysisControl<CGridFormattedData>(*this, IDC_TURBINE_SPACING_TI_GRID, {kResultsLeft, 60, 400, 300});
  m_pSpacingGrid->CreateGrid();
  m_pTIGrid->CreateGrid();
  auto* pDisplayGroup = new QButtonGroup(this);
  pDisplayGroup->addButton(m_pradBySector, SPACING_BY_SECTOR);
  pDisplayGroup->addButton(m_pradTIVersusSpeed, TI_VERSUS_SPEED);
  m_pcmbSectors->Fill(360, false);

  m_leftColumn.AddRow(
      {{m_pDatasetCaption, m_pcmbDatasets, m_plblSpeed, m_pcmbSpeed, m_plblDirection, m_pcmbDirection}});
  m_leftColumn.AddRow({{m_plblSectors}, {m_pcmbSectors}});
  m_leftColumn.AddRow({{pPlaceholder}});

  for (CComboBoxOfColumns* pCombo : {m_pcmbSpeed, m_pcmbDirection}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] { OnColumnsChanged(pCombo); });
  }
  connect(m_pcmbSectors, &QComboBox::activated, this, [this] {
    UpdateData(true);
    FillSectorCombo();
    OnColumnsChanged(m_pcmbSectors);
  });
  connect(m_pcmbSector, &QComboBox::activated, this, [this] {
    const platform::CWaitCursor wait;
    UpdateData(true);
    FillDisplays();
    m_pcmbSector->setFocus();
  });
  connect(m_pchkShowDetails, &QCheckBox::clicked, this, [this] {
    const platform::CWaitCursor wait;
    UpdateData(true);
    FillDisplays();
  });
  connect(pDisplayGroup, &QButtonGroup::idClicked, this, [this] {
    UpdateData(true);
    UpdateControlStates();
    UpdateDisplayVisibility();
  });
  UpdateData(false);
}

void CDlgAnalyzeTurbineSpacing::OnFormatChanged() {
  UpdateControlStates();
  UpdateDisplayVisibility();
}

std::vector<std::string> CDlgAnalyzeTurbineSpacing::GetDatasetIDsForCombo() const {
  std::vector<std::string> ids;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(id);
    if (pDataset != nullptr && HasTurbulenceData(*pDataset->m_pDataFrame)) {
      ids.push_back(id);
    }
  }
  return ids;
}

const CDataFrame* CDlgAnalyzeTurbineSpacing::GetFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(m_pcmbDatasets->GetSelectedDatasetID());
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

std::string CDlgAnalyzeTurbineSpacing::GetExceedanceText(std::uint64_t nSectors) {
  if (nSectors == 0) {
    return {};
  }
  if (nSectors == 1) {
    return "Effective turbulence exceeds Normal Turbulence Model in one sector.";
  }
  return "Effective turbulence exceeds Normal Turbulence Model in " + std::to_string(nSectors) + " sectors.";
}

void CDlgAnalyzeTurbineSpacing::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  UpdateControlStates();
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  const CDataFrame* pFrame = GetFrame();
  if (m_pSettings == nullptr && pFrame != nullptr) {
    m_pSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing>(*pFrame);
    m_pSubdlgSpacing = std::make_unique<CSubDlgTurbineSpacingSettings>(*m_pSettings, this);
    m_pSubdlgSpacing->m_pCallback = this;
    m_pSubdlgSpacing->CreateSubdialog();
    m_pSubdlgSpacing->m_bEnabled = true;
    FitPanelRowsToTexts(*m_pSubdlgSpacing);
    m_pSubdlgSpacing->move(10, m_pcmbSectors->geometry().bottom() + 4);
    m_pSubdlgSpacing->show();
  }
  OnDatasetSelectionChanged();
  LayoutControls();
}

void CDlgAnalyzeTurbineSpacing::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  FillColumnCombos();
  UpdateDisplayVisibility();
  UpdateData(false);
  UpdateData(true);
  Calculate();
  FillDisplays();
}

void CDlgAnalyzeTurbineSpacing::FillColumnCombos() {
  FillTurbulenceColumnCombos(GetFrame(), *m_pcmbSpeed, *m_pcmbDirection);
  FillSectorCombo();
}

void CDlgAnalyzeTurbineSpacing::FillSectorCombo() {
  RefillSectorChoice(*m_pcmbSector,
                     m_pSettings != nullptr ? static_cast<std::int32_t>(m_pSettings->m_nSectors) : 0);
}

void CDlgAnalyzeTurbineSpacing::UpdateData(bool bSaveAndValidate) {
  if (bSaveAndValidate) {
    m_nDisplay = m_pradTIVersusSpeed->isChecked() ? TI_VERSUS_SPEED : SPACING_BY_SECTOR;
    m_nFormat = m_pradTabular->isChecked() ? TABULAR : GRAPHICAL;
    m_bShowDetails = m_pchkShowDetails->isChecked();
    if (m_pSettings != nullptr) {
      if (const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria()) {
        m_pSettings->m_filterCriteria = *pCriteria;
      }
      m_pSettings->m_kSpeedColumn = m_pcmbSpeed->GetSelectedColumnKey();
      m_pSettings->m_kDirectionColumn = m_pcmbDirection->GetSelectedColumnKey();
      const int nSectors = m_pcmbSectors->GetNumberOfSectors();
      m_pSettings->m_nSectors = static_cast<std::uint64_t>(nSectors > 0 ? nSectors : 12);
    }
    return;
  }
  m_pradBySector->setChecked(m_nDisplay == SPACING_BY_SECTOR);
  m_pradTIVersusSpeed->setChecked(m_nDisplay == TI_VERSUS_SPEED);
  m_pradGraphical->setChecked(m_nFormat == GRAPHICAL);
  m_pradTabular->setChecked(m_nFormat == TABULAR);
  m_pchkShowDetails->setChecked(m_bShowDetails);
  if (m_pSettings != nullptr) {
    m_pcmbSpeed->SelectColumnKey(m_pWorkbook, m_pSettings->m_kSpeedColumn);
    m_pcmbDirection->SelectColumnKey(m_pWorkbook, m_pSettings->m_kDirectionColumn);
    m_pcmbSectors->SelectItemData(static_cast<std::int64_t>(m_pSettings->m_nSectors));
  }
  if (m_pSubdlgSpacing != nullptr) {
    m_pSubdlgSpacing->UpdateData(false);
  }
}

void CDlgAnalyzeTurbineSpacing::OnColumnsChanged(QWidget* pFocus) {
  OnSettingsChanged();
  pFocus->setFocus();
}

void CDlgAnalyzeTurbineSpacing::OnSettingsChanged() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  Calculate();
  FillDisplays();
  UpdateControlStates();
}

void CDlgAnalyzeTurbineSpacing::Calculate() {
  const platform::CWaitCursor wait;
  m_warningStatus.m_nLevel = CWarningStatus::NONE;
  m_warningStatus.m_strText.clear();
  const CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    m_warningStatus.m_nLevel = CWarningStatus::WARNING;
    m_warningStatus.m_strText = "This window cannot function because no selected datasets contain turbulence data.";
    return;
  }
  if (m_pSettings == nullptr) {
    return;
  }
  if (m_pSettings->m_fMinSpeed < 0.0f || m_pSettings->m_fMaxSpeed < 0.0f ||
      !(m_pSettings->m_fMinSpeed < m_pSettings->m_fMaxSpeed)) {
    m_unit.Reset();
    m_warningStatus.m_nLevel = CWarningStatus::ERROR;
    m_warningStatus.m_strText = "Invalid speed range.";
    return;
  }
  m_unit.GenerateTurbineSpacing(*pFrame, *m_pSettings);
  const std::uint64_t nExceeding = m_unit.GetNumberOfNoncompliantSectors();
  if (nExceeding > 0) {
    m_warningStatus.m_nLevel = CWarningStatus::WARNING;
    m_warningStatus.m_strText = GetExceedanceText(nExceeding);
  }
}

void CDlgAnalyzeTurbineSpacing::FillDisplays() {
  std::int64_t nSector = -1;
  if (!m_pcmbSector->GetSelectedItemData(nSector)) {
    nSector = -1;
  }
  m_pSpacingPlot->SetData(m_unit);
  m_pTIPlot->SetData(m_unit, static_cast<std::int32_t>(nSector));
  m_pSpacingFormatter = std::make_unique<CGridFormatterTurbineSpacingBySector>(m_unit);
  m_pTIFormatter = std::make_unique<CGridFormatterEffectiveTurbulenceBySpeed>(m_unit, m_bShowDetails);
  m_pSpacingGrid->DisplayFormatter(*m_pSpacingFormatter, true);
  m_pTIGrid->DisplayFormatter(*m_pTIFormatter, true);
  m_pSpacingPlot->update();
  UpdateDisplayVisibility();
  LayoutControls();
  UpdateControlStates();
}

void CDlgAnalyzeTurbineSpacing::UpdateControlStates() {
  const bool bData = m_pcmbDatasets->count() > 0 && !m_pWorkbook->GetDatasetIDs(false).empty();
  for (QWidget* pControl : std::initializer_list<QWidget*>{
           m_plblSpeed, m_pcmbSpeed, m_plblDirection, m_pcmbDirection, m_plblSectors, m_pcmbSectors, m_plblDisplay,
           m_pradBySector, m_pradTIVersusSpeed, m_plblFormat, m_pradGraphical, m_pradTabular}) {
    pControl->setVisible(bData);
  }
  if (m_pSubdlgSpacing != nullptr) {
    m_pSubdlgSpacing->setVisible(bData);
    m_pSubdlgSpacing->UpdateControlStates();
  }
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->setVisible(bData);
  }
  m_pStatusText->setText(QString::fromStdString(m_warningStatus.m_strText));
  const QStyle::StandardPixmap icon = m_warningStatus.m_nLevel == CWarningStatus::ERROR ? QStyle::SP_MessageBoxCritical
                                      : m_warningStatus.m_nLevel == CWarningStatus::WARNING
                                          ? QStyle::SP_MessageBoxWarning
                                          : QStyle::SP_MessageBoxInformation;
  m_pStatusIcon->setPixmap(QApplication::style()->standardIcon(icon).pixmap(16, 16));
  m_pStatusIcon->setVisible(m_warningStatus.IsVisible());
  m_pStatusText->setVisible(m_warningStatus.IsVisible());
  m_pchkShowDetails->setVisible(bData && m_nDisplay == TI_VERSUS_SPEED && m_nFormat == TABULAR);
  m_pcmbSector->setVisible(bData && m_nDisplay == TI_VERSUS_SPEED && m_nFormat == GRAPHICAL);
}

void CDlgAnalyzeTurbineSpacing::UpdateDisplayVisibility() {
  for (QWidget* pResult : std::initializer_list<QWidget*>{m_pSpacingPlot, m_pTIPlot, m_pSpacingGrid, m_pTIGrid}) {
    pResult->hide();
  }
  if (m_pcmbDatasets->count() == 0 || m_warningStatus.m_nLevel == CWarningStatus::ERROR) {
    return;
  }
  if (m_nDisplay == SPACING_BY_SECTOR) {
    (m_nFormat == GRAPHICAL ? static_cast<QWidget*>(m_pSpacingPlot) : m_pSpacingGrid)->show();
  } else {
    (m_nFormat == GRAPHICAL ? static_cast<QWidget*>(m_pTIPlot) : m_pTIGrid)->show();
  }
}

void CDlgAnalyzeTurbineSpacing::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeTurbineSpacing::LayoutControls() {
  if (m_pSpacingGrid == nullptr) {
    return;
  }
  const int nLeft = std::max(kResultsLeft, FitLeftColumn() + 20);
  int nX = nLeft;
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_plblDisplay, m_pradBySector, m_pradTIVersusSpeed, m_pchkShowDetails,
                                       m_plblFormat, m_pradGraphical, m_pradTabular}) {
    const int nWidth = std::max(pControl->width(), utilities::GetWidthForText(*pControl));
    pControl->setGeometry(nX, pControl->y(), nWidth, pControl->height());
    nX += nWidth + 6;
  }
  setMinimumWidth(std::max(minimumWidth(), nX));
  // The sector combo takes the place of "Show details": they never show together.
  m_pcmbSector->move(m_pchkShowDetails->x(), m_pcmbSector->y());
  m_pStatusIcon->move(nLeft, m_pStatusIcon->y());
  m_pStatusText->setGeometry(nLeft + 22, m_pStatusText->y(), std::max(width() - nLeft - 22, 1),
                             m_pStatusText->height());
  const int nTop =
      m_warningStatus.IsVisible() ? m_pStatusIcon->geometry().bottom() + 3 : m_pcmbSector->geometry().bottom() + 5;
  const int nWidth = std::max(width(), 250) - 4 - nLeft;
  const int nHeight = std::max(height(), 250) - 4 - nTop;
  m_pSpacingPlot->setGeometry(nLeft, nTop, std::max(nWidth, 1), std::max(nHeight, 1));
  m_pTIPlot->setGeometry(m_pSpacingPlot->geometry());
  for (CGridFormattedData* pGrid : {m_pSpacingGrid, m_pTIGrid}) {
    pGrid->setGeometry(nLeft + 20, nTop, std::max(nWidth - 20, 1), std::max(nHeight, 1));
  }
  update();
}

}  // namespace ui
