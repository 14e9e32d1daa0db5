/*
 * Sets up a WRA export over a period of whole days and shows which code the dataset's flags
 * receive. A change in the controls passes through OnSettingsChanged, which saves, updates,
 * previews and updates again. The columns follow from their type and the SD option, so one search
 * answers whether there is anything to export and, repeated with the option on, explains why there
 * is not. A change of dataset renews the date range and the code table before the controls are
 * loaded again.
 */
#include "ui/export/page_export_wra.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "engine/io/export/wra_export.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "platform/wait_cursor.h"
#include "widgets/controls/check_list_boxes.h"
#include "ui/export/export_page_controls.h"
#include "ui/export/export_period_controls.h"
#include "ui/export/wra_flag_codes.h"

namespace ui {

CPageExportWRA::CPageExportWRA(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportBase(workbook, aeolyx_engine_lib::EExportKind::WRA, kTemplateID, dialog),
      m_pColumnsWithoutSD(MakeExportControl<QCheckBox>(this, kColumnsWithoutSDID)),
      m_pFlagCodes(MakeExportControl<QTableWidget>(this, kFlagCodesID)) {
  setWindowTitle(QStringLiteral("WRA"));
  m_settings.m_cDelimiter = ',';
  QGridLayout& grid = GetOptionsLayout();
  m_pPeriod = std::make_unique<CExportPeriodControls>(
      *this, grid, 0, "Export",
      CExportPeriodControls::AllOrInterval(aeolyx_engine_lib::EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS), true);
  m_pColumnsWithoutSD->setText(QStringLiteral("Include columns that lack associated SD data"));
  grid.addWidget(m_pColumnsWithoutSD, 3, 1, 1, 3);
  grid.addWidget(MakeExportLabel(this, 4297, "Flags in order of decreasing importance:"), 4, 1, 1, 3);
  grid.addWidget(m_pFlagCodes, 5, 1, 1, 3);
  grid.setRowStretch(5, 1);
  m_pFlagCodes->setColumnCount(2);
  m_pFlagCodes->setHorizontalHeaderLabels({QStringLiteral("Flag Name"), QStringLiteral("WRA Flag Code")});
  m_pFlagCodes->verticalHeader()->hide();
  m_pFlagCodes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pFlagCodes->setColumnWidth(0, 120);
  m_pFlagCodes->setColumnWidth(1, 90);
  // The code table takes the flag list's place.
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pIncludeLabel, m_pFlagList, m_pSelectAllFlags}) {
    pControl->hide();
  }
  m_pPeriod->Connect(*this, [this] { OnSettingsChanged(); });
  connect(m_pColumnsWithoutSD, &QCheckBox::clicked, this, [this] { OnSettingsChanged(); });
  // OnInitDialog below neither sets the date range nor builds the table, so both are done here for
  // the first dataset and in ReloadForDataset for later ones.
  TakeWholeDaysOfDataset();
  BuildFlagCodeTable();
}

// Defined here because unique_ptr needs the complete CExportPeriodControls to delete it, and the
// header only declares that class.
CPageExportWRA::~CPageExportWRA() = default;

// Data from 3 March 10:00 to 5 March 14:00 gives a range from 3 March 00:00 to 6 March 00:00.
// Without a dataset the range stays as it was.
void CPageExportWRA::TakeWholeDaysOfDataset() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame();
  if (pFrame == nullptr) {
    return;
  }
  // To the midnight after the last step: the end's own midnight would
  // leave out a last day that is not whole.
  m_settings.m_drSpecifiedDateRange = aeolyx_engine_lib::CDateRange::WholeDays(*pFrame);
}

void CPageExportWRA::BuildFlagCodeTable() {
  std::vector<std::string> names;
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame()) {
    const std::vector<aeolyx_engine_lib::CDataColumn*> columns = pFrame->GetColumns();
    // A vector of pointers to non-const does not convert to one of pointers to const, so the
    // pointers are copied for the flag manager.
    const std::vector<const aeolyx_engine_lib::CDataColumn*> readOnly(columns.begin(), columns.end());
    const aeolyx_engine_lib::CFlagManager& manager = pFrame->GetFlagManager();
    for (const aeolyx_engine_lib::CFlag& flag : manager.GetFlagsByIDs(manager.GetFlagIDsInColumns(readOnly, false))) {
      names.push_back(flag.m_sFlagID);
    }
  }
  const auto rows = BuildWRAFlagCodeTable(names);
  // Going from five rows to three deletes the last two with their items. The table owns the items
  // set below and deletes the ones they replace.
  m_pFlagCodes->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const auto& [name, code] = rows[static_cast<std::size_t>(row)];
    m_pFlagCodes->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(name)));
    m_pFlagCodes->setItem(row, 1, new QTableWidgetItem(QString::number(code)));
  }
}

bool CPageExportWRA::OnInitDialog() {
  CPageExportBase::OnInitDialog();
  const platform::CWaitCursor wait;
  LoadControls();
  UpdateControls();
  return true;
}

void CPageExportWRA::LoadControls() {
  CPageExportBase::LoadControls();
  m_pPeriod->Load(m_settings);
  m_pColumnsWithoutSD->setChecked(m_settings.m_bExportWRAColumnsWithoutSD);
}

void CPageExportWRA::SaveControls() {
  CPageExportBase::SaveControls();
  m_pPeriod->Save(m_settings, GetDatasetTimeZone());
  m_settings.m_bExportWRAColumnsWithoutSD = m_pColumnsWithoutSD->isChecked();
  // Comes last so that the check sees the period and the SD option just saved.
  CheckSettings();
}

bool CPageExportWRA::HasColumnsToExport() const {
  // The file takes its columns by type, not from the settings' list.
  const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame();
  return pFrame != nullptr && !aeolyx_engine_lib::FindWRAExportColumns(*pFrame, m_settings).empty();
}

// Repeats the column search on a copy of the settings with the SD option on, leaving m_settings
// untouched. A dataset whose one temperature column has no SD data yields that column here and
// gets the hint to tick the box; with no dataset at all the second message is returned.
std::string CPageExportWRA::GetNoColumnsReason() const {
  aeolyx_engine_lib::SFileExportSettings withoutSD = m_settings;
  withoutSD.m_bExportWRAColumnsWithoutSD = true;
  const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame();
  if (pFrame != nullptr && !aeolyx_engine_lib::FindWRAExportColumns(*pFrame, withoutSD).empty()) {
    return "No wind speed, direction or temperature column of this dataset has SD data: tick \"Include columns "
           "that lack associated SD data\"";
  }
  return "This format needs a wind speed, direction or temperature sensor; this dataset has none";
}

void CPageExportWRA::UpdateControls() {
  CPageExportBase::UpdateControls();
  m_pPeriod->Enable(HasColumnsToExport(),
                    m_settings.m_eDateRangeType == aeolyx_engine_lib::EDateRangeType::SPECIFIC_DATE_RANGE);
}

void CPageExportWRA::OnSettingsChanged() {
  SaveControls();
  UpdateControls();
  UpdatePreview();
  // Second pass, so that the controls reflect the state the preview left behind.
  UpdateControls();
}

void CPageExportWRA::ReloadForDataset() {
  TakeWholeDaysOfDataset();
  ResetFromDataset();
  m_settings.m_iExportTimeStepInMinutes = -1;
  BuildFlagCodeTable();
  // Before the page is initialised the settings and the table are enough: OnInitDialog loads the
  // controls from them later.
  if (!IsInitialised()) {
    return;
  }
  FillFlagList();
  m_bDatasetChanged = false;
  LoadControls();
  UpdatePreview();
  update();
}

}  // namespace ui
