/*
 * Lets the user pick the columns and the period of a NetCDF export. LoadControls carries
 * m_settings into the controls, and OnSettingsChanged carries an edit back through SaveControls
 * before UpdateControls refreshes what is enabled. m_bFilling and m_bUpdating mark changes made by
 * code, so that a half-filled list is not saved as the user's choice.
 */
#include "ui/export/page_export_netcdf.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "engine/model/frame/data_frame.h"
#include "platform/wait_cursor.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/export/export_page_controls.h"
#include "ui/export/export_period_controls.h"

namespace ui {

CPageExportNetCDF::CPageExportNetCDF(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportBase(workbook, aeolyx_engine_lib::EExportKind::NETCDF, kTemplateID, dialog),
      m_pColumns(MakeExportControl<CCheckboxListOfColumns>(this, kColumnListID)),
      m_pSelectAllColumns(MakeExportControl<QCheckBox>(this, kSelectAllColumnsID)) {
  setWindowTitle(QStringLiteral("NetCDF"));
  m_pSelectAllColumns->setText(QStringLiteral("Select all"));
  m_pSelectAllColumns->setTristate(true);
  QGridLayout& grid = GetOptionsLayout();
  auto* pColumns = new QVBoxLayout;
  pColumns->addWidget(m_pColumns, 1);
  pColumns->addWidget(m_pSelectAllColumns);
  // The list spans rows 0 to 3 beside the period controls; row 3 takes the spare height, which
  // keeps those controls together at the top.
  grid.addLayout(pColumns, 0, 0, 4, 1);
  m_pPeriod = std::make_unique<CExportPeriodControls>(
      *this, grid, 0, "Export",
      CExportPeriodControls::AllOrInterval(aeolyx_engine_lib::EDateRangeType::AGGREGATE_POR_EXPORTED_DATASETS), false);
  grid.setRowStretch(3, 1);
  grid.setColumnStretch(0, 2);
  // The flags and the preview are not this format's.
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pIncludeLabel, m_pFlagList, m_pSelectAllFlags,
                                                           m_pPreviewDivider, m_pPreview}) {
    pControl->hide();
  }
  m_pPeriod->Connect(*this, [this] { OnSettingsChanged(); });
  // itemChanged also fires when code checks an item, hence the test of m_bUpdating.
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    if (!m_bUpdating) {
      OnSettingsChanged();
    }
  });
  // clicked, unlike a state-change signal, stays silent when code sets the box, so showing the
  // overall state cannot toggle the list.
  connect(m_pSelectAllColumns, &QCheckBox::clicked, this, [this] { ToggleAllItems(*m_pColumns); });
}

CPageExportNetCDF::~CPageExportNetCDF() = default;

bool CPageExportNetCDF::OnInitDialog() {
  const platform::CWaitCursor wait;
  CPageExportBase::OnInitDialog();
  FillColumnList();
  // Must precede LoadControls, which shows this range; one that is already valid is kept.
  if (!m_settings.m_drSpecifiedDateRange.IsValid()) {
    m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  }
  LoadControls();
  m_bFilling = false;
  UpdateControls();
  return true;
}

void CPageExportNetCDF::FillColumnList() {
  m_bFilling = true;
  FillColumnsOfDataset(*m_pColumns);
  m_bFilling = false;
}

void CPageExportNetCDF::LoadControls() {
  CPageExportBase::LoadControls();
  m_pPeriod->Load(m_settings);
  m_bUpdating = true;
  m_pColumns->UncheckAll();
  // Without a stored selection every column stays unchecked.
  if (m_settings.m_oakColumnsToExport.has_value()) {
    m_pColumns->CheckColumnKeys(*m_settings.m_oakColumnsToExport, false);
  }
  m_bUpdating = false;
}

void CPageExportNetCDF::SaveControls() {
  CPageExportBase::SaveControls();
  m_settings.m_oakColumnsToExport = m_pColumns->GetCheckedColumnKeys();
  m_pPeriod->Save(m_settings, GetDatasetTimeZone());
  CheckSettings();
}

bool CPageExportNetCDF::HasColumnsToExport() const { return SettingsListColumns(); }

void CPageExportNetCDF::UpdateControls() {
  CPageExportBase::UpdateControls();
  // Reads m_settings rather than the controls, so an edit has to be saved before this runs.
  m_pPeriod->Enable(HasColumnsToExport(),
                    m_settings.m_eDateRangeType == aeolyx_engine_lib::EDateRangeType::SPECIFIC_DATE_RANGE);
  ShowOverallCheckState(*m_pSelectAllColumns, *m_pColumns);
}

void CPageExportNetCDF::OnSettingsChanged() {
  if (m_bFilling || m_bUpdating) {
    return;
  }
  SaveControls();
  UpdateControls();
}

void CPageExportNetCDF::ReloadForDataset() {
  ResetFromDataset();
  m_settings.m_iExportTimeStepInMinutes = -1;
  m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  // Before initialisation only the settings are reset; OnInitDialog fills the controls later.
  if (!IsInitialised()) {
    return;
  }
  // The list needs its new items before LoadControls can check the stored keys among them.
  FillColumnList();
  m_bDatasetChanged = false;
  LoadControls();
  OnSettingsChanged();
  update();
}

}  // namespace ui
