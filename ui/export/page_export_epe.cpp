/*
 * Builds the options page that exports mean columns of one dataset in one of three EPE layouts,
 * and keeps its widgets and m_settings in step. LoadControls copies settings to widgets and
 * SaveControls copies them back, so a refill loads before it saves. A user's change reaches
 * OnSettingsChanged, which hands the two preview flags to the base class, and the preview then
 * runs or waits for the button. m_bUpdating and m_bSuppressUpdates keep the page's own filling of
 * widgets from counting as such a change.
 */
#include "ui/export/page_export_epe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/export/export_page_controls.h"
#include "ui/export/export_period_controls.h"
#include "ui/export/export_sensor_combos.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EDateRangeType;
using aeolyx_engine_lib::EEPEFormat;
using aeolyx_engine_lib::EMeasurementType;

// Ties a radio button's control ID and text to the format it stands for. A row's index in the
// table is also the radio's index in m_apFormats, which holds three buttons, so table and array
// must grow together.
struct SLayout {
  int m_nID;
  const char* m_szText;
  EEPEFormat m_eFormat;
};

// In the order of the radios; the first stands for every value that is
// none of the others.
const SLayout kLayouts[] = {
    {CPageExportEPE::kAMA2023ID, "AMA (2023)", EEPEFormat::AMA_REVISED_2023},
    {CPageExportEPE::kAMA2017ID, "AMA (2017)", EEPEFormat::AMA_ORIGINAL_2017},
    {CPageExportEPE::kCertificationID, "Certification", EEPEFormat::CERTIFICATION_2021},
};

}  // namespace

CPageExportEPE::CPageExportEPE(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportBase(workbook, aeolyx_engine_lib::EExportKind::EPE, kTemplateID, dialog),
      m_pColumns(MakeExportControl<CCheckboxListOfColumns>(this, kColumnListID)),
      m_pSelectAllColumns(MakeExportControl<QCheckBox>(this, kSelectAllColumnsID)),
      m_pAutoPreview(MakeExportControl<QCheckBox>(this, kAutoPreviewID)),
      m_pUpdatePreview(MakeButton(this, kUpdatePreviewID, "Update Preview")) {
  setWindowTitle(QStringLiteral("EPE"));
  QGridLayout& grid = GetOptionsLayout();
  auto* pColumns = new QVBoxLayout;
  pColumns->addWidget(MakeExportLabel(this, 5064, "Select data columns to export:"));
  pColumns->addWidget(m_pColumns, 1);
  m_pSelectAllColumns->setText(QStringLiteral("Select all"));
  m_pSelectAllColumns->setTristate(true);
  pColumns->addWidget(m_pSelectAllColumns);
  grid.addLayout(pColumns, 0, 0);
  auto* pRight = new QGridLayout;
  grid.addLayout(pRight, 0, 1);
  grid.setColumnStretch(0, 1);
  grid.setColumnStretch(1, 1);
  pRight->addWidget(MakeExportLabel(this, 4326, "Format"), 0, 1);
  auto* pFormats = new QButtonGroup(this);
  // The table index doubles as the grid row, so the three radios fill rows 0 to 2 and the period
  // controls can start at row 3.
  for (std::size_t n = 0; n < std::size(kLayouts); ++n) {
    m_apFormats[n] = MakeExportControl<QRadioButton>(this, kLayouts[n].m_nID);
    m_apFormats[n]->setText(QString::fromUtf8(kLayouts[n].m_szText));
    pFormats->addButton(m_apFormats[n]);
    pRight->addWidget(m_apFormats[n], static_cast<int>(n), 2, 1, 2);
  }
  m_pPeriod = std::make_unique<CExportPeriodControls>(
      *this, *pRight, 3, "Export", CExportPeriodControls::AllOrInterval(EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS),
      false);
  // The period block decides its own height: if it takes 4 rows, the check box lands in row 7, the
  // button in row 8 and the stretch in row 9.
  const int row = 3 + m_pPeriod->GetRowCount();
  m_pAutoPreview->setText(QStringLiteral("Automatically update preview"));
  pRight->addWidget(m_pAutoPreview, row, 1, 1, 3);
  pRight->addWidget(m_pUpdatePreview, row + 1, 1, 1, 2);
  pRight->setRowStretch(row + 2, 1);

  m_settings.m_bExportTimeStamps = true;
  m_settings.m_eDateFormatPattern = aeolyx_engine_lib::EDateFormatPattern::YYYYMMDD;
  m_settings.m_eTimeFormatPattern = aeolyx_engine_lib::ETimeFormatPattern::HHMM;
  m_settings.m_iTimeStampMeaning = 1;
  m_settings.m_dateDelimiter = aeolyx_engine_lib::kNoDateDelimiter;
  m_settings.m_eEPEFormat = EEPEFormat::AMA_REVISED_2023;
  // Without a profile application the 2023 layout set above stands. The stored number is cast
  // unchecked against the table here; LoadControls maps a value that no row has to the first
  // radio.
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_settings.m_eEPEFormat = static_cast<EEPEFormat>(utilities::ReadProfileInt(
        *pApplication, kProfileSection, "EPEFormat", static_cast<std::int32_t>(EEPEFormat::AMA_REVISED_2023)));
  }

  const auto changed = [this] { OnSettingsChanged(); };
  for (QRadioButton* pRadio : m_apFormats) {
    connect(pRadio, &QRadioButton::clicked, this, changed);
  }
  m_pPeriod->Connect(*this, changed);
  // Filling or ticking the list from code also changes items, so the handler ignores what happens
  // while m_bUpdating is set.
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    if (!m_bUpdating) {
      OnSettingsChanged();
    }
  });
  connect(m_pSelectAllColumns, &QCheckBox::clicked, this, [this] { ToggleAllItems(*m_pColumns); });
  connect(m_pAutoPreview, &QCheckBox::clicked, this, [this] {
    m_bAutoUpdatePreview = m_pAutoPreview->isChecked();
    // Switching the automatic preview on goes through the full change path, so the preview can
    // catch up; switching it off only has to refresh the controls.
    if (m_bAutoUpdatePreview) {
      OnSettingsChanged();
    } else {
      UpdateControls();
    }
  });
  // UpdatePreview clears m_bPreviewDue, and the UpdateControls after it then greys the button out.
  connect(m_pUpdatePreview, &QPushButton::clicked, this, [this] {
    UpdatePreview();
    UpdateControls();
  });
}

CPageExportEPE::~CPageExportEPE() = default;

// The order matters. FillColumnList puts its keys into the settings, LoadControls ticks them, and
// only then are updates let through, so that SaveControls reads back a complete page.
bool CPageExportEPE::OnInitDialog() {
  CPageExportBase::OnInitDialog();
  const platform::CWaitCursor wait;
  FillColumnList();
  m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  LoadControls();
  m_bSuppressUpdates = false;
  SaveControls();
  UpdateControls();
  return true;
}

// Collects the mean columns type by type, so the list runs through speeds, directions,
// temperatures, pressures and humidities. With no current frame the list and the stored keys are
// both empty.
void CPageExportEPE::FillColumnList() {
  std::vector<aeolyx_engine_lib::TriKey> keys;
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame()) {
    for (const EMeasurementType type :
         {EMeasurementType::HWS, EMeasurementType::WD, EMeasurementType::TMP, EMeasurementType::PRES, EMeasurementType::RH}) {
      for (const aeolyx_engine_lib::CDataColumn* pColumn : FindMeanColumns(*pFrame, aeolyx_engine_lib::ToCode(type))) {
        keys.push_back(pColumn->GetTriKey());
      }
    }
  }
  m_bUpdating = true;
  m_pColumns->SetColumns(m_workbook, keys, false);
  m_bUpdating = false;
  // Storing every listed key as chosen makes the next LoadControls tick the whole list, so a newly
  // shown dataset starts with all its columns selected.
  m_settings.m_oakColumnsToExport = std::move(keys);
}

void CPageExportEPE::LoadControls() {
  CPageExportBase::LoadControls();
  m_bUpdating = true;
  m_pPeriod->Load(m_settings);
  m_pColumns->UncheckAll();
  // When no column choice is stored, the list stays fully unticked after UncheckAll.
  if (m_settings.m_oakColumnsToExport.has_value()) {
    m_pColumns->CheckColumnKeys(*m_settings.m_oakColumnsToExport, false);
  }
  std::size_t shown = 0;
  for (std::size_t n = 0; n < std::size(kLayouts); ++n) {
    if (kLayouts[n].m_eFormat == m_settings.m_eEPEFormat) {
      shown = n;
    }
  }
  m_apFormats[shown]->setChecked(true);
  m_pAutoPreview->setChecked(m_bAutoUpdatePreview);
  m_bUpdating = false;
}

// Takes the page's state into m_settings and ends with CheckSettings, so the check sees the new
// values. With no radio checked the first table row's format is stored.
void CPageExportEPE::SaveControls() {
  CPageExportBase::SaveControls();
  m_settings.m_oakColumnsToExport = m_pColumns->GetCheckedColumnKeys();
  m_pPeriod->Save(m_settings, GetDatasetTimeZone());
  m_settings.m_eEPEFormat = kLayouts[0].m_eFormat;
  for (std::size_t n = 0; n < std::size(kLayouts); ++n) {
    if (m_apFormats[n]->isChecked()) {
      m_settings.m_eEPEFormat = kLayouts[n].m_eFormat;
    }
  }
  m_bAutoUpdatePreview = m_pAutoPreview->isChecked();
  CheckSettings();
}

void CPageExportEPE::UpdateControls() {
  CPageExportBase::UpdateControls();
  m_pPeriod->Enable(true, m_settings.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE);
  m_pUpdatePreview->setEnabled(m_bPreviewDue);
  ShowOverallCheckState(*m_pSelectAllColumns, *m_pColumns);
}

// Drops changes made before OnInitDialog has finished or while the page fills its own widgets;
// either could save a half-filled page.
void CPageExportEPE::OnSettingsChanged() {
  if (m_bSuppressUpdates || m_bUpdating) {
    return;
  }
  ApplyChange(m_bAutoUpdatePreview, m_bPreviewDue);
}

void CPageExportEPE::UpdatePreview() {
  RunPreview();
  m_bPreviewDue = false;
}

void CPageExportEPE::SaveProfileSettings() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, kProfileSection, "EPEFormat",
                               static_cast<std::int32_t>(m_settings.m_eEPEFormat));
  }
}

// Before the dialog is initialised only the settings are reset, because OnInitDialog fills the
// list itself. Afterwards the list must be refilled before FinishReload, as the old keys belong to
// the dataset shown before.
void CPageExportEPE::ReloadForDataset() {
  ResetFromDataset();
  m_settings.m_iExportTimeStepInMinutes = -1;
  m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  if (!IsInitialised()) {
    return;
  }
  FillColumnList();
  FinishReload();
}

}  // namespace ui
