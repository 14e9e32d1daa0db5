/*
 * Collects the author, organization and plant details for a JSON description of the workbook's
 * datasets, and holds the export back while a required one is missing. The texts live in three
 * strings beside the widgets: LoadControls writes them to the edits, and SaveControls reads them
 * back and copies them into m_settings. UpdateControls judges the saved strings, so it has to
 * follow SaveControls to see the latest typing. Only the organization is written to the profile.
 */
#include "ui/export/page_export_json.h"

#include <QCheckBox>
#include <QGridLayout>

#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/export/export_page_controls.h"

namespace ui {
namespace {

// The plant types of the data model; the first writes none.
const char* const kPlantTypes[] = {"<none>", "onshore_wind", "offshore_wind", "solar"};

}  // namespace

// Lays out the page and gives the three texts their starting values. The edits themselves stay
// empty until OnInitDialog loads them from the strings.
CPageExportJSON::CPageExportJSON(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog,
                                 const std::string& workbookPath)
    : CPageExportBase(workbook, aeolyx_engine_lib::EExportKind::JSON, kTemplateID, dialog),
      m_pAuthor(MakeExportControl<CSmartEdit>(this, kAuthorID)),
      m_pOrganization(MakeExportControl<CSmartEdit>(this, kOrganizationID)),
      m_pPlantType(MakeExportControl<CComboBoxOfIntegers>(this, kPlantTypeID)),
      m_pPlantName(MakeExportControl<CSmartEdit>(this, kPlantNameID)) {
  setWindowTitle(QStringLiteral("JSON"));
  QGridLayout& grid = GetOptionsLayout();
  QLabel* pNote = MakeExportLabel(this, 3456,
                                  "The IEA Task 43 'WRA Data Model' describes the properties of the dataset(s) and "
                                  "data columns, but contains no time series data.");
  pNote->setWordWrap(true);
  grid.addWidget(pNote, 0, 0, 1, 2);
  grid.addWidget(MakeExportLabel(this, 4896, "Author"), 1, 0);
  grid.addWidget(m_pAuthor, 1, 1);
  grid.addWidget(MakeExportLabel(this, 4904, "Organization"), 2, 0);
  grid.addWidget(m_pOrganization, 2, 1);
  grid.addWidget(MakeExportLabel(this, 4900, "Plant type"), 3, 0);
  grid.addWidget(m_pPlantType, 3, 1);
  // The date and the plant's name are kept off the page: the document
  // takes the export's date and the workbook's name.
  QLabel* pDateLabel = MakeExportLabel(this, 4902, "Date");
  auto* pDate = MakeExportControl<CSmartEdit>(this, kDateID);
  QLabel* pPlantNameLabel = MakeExportLabel(this, 4898, "Plant name");
  // The flag controls come from the base class and are hidden here too, along with the date and
  // plant name. The hidden plant name edit still carries its text between LoadControls and
  // SaveControls.
  for (QWidget* pHidden : std::initializer_list<QWidget*>{pDateLabel, pDate, pPlantNameLabel, m_pPlantName,
                                                          m_pIncludeLabel, m_pFlagList, m_pSelectAllFlags}) {
    pHidden->hide();
  }
  grid.setRowStretch(4, 1);
  grid.setColumnStretch(1, 1);
  for (std::int64_t code = 0; code < static_cast<std::int64_t>(std::size(kPlantTypes)); ++code) {
    m_pPlantType->AddItem(kPlantTypes[code], code);
  }
  m_pPlantType->SelectItemData(0);

  m_strAuthor = aeolyx_engine_lib::GetUserPreferences().GetUserName();
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_strOrganization = utilities::ReadProfileString(*pApplication, kProfileSection, "Organization", "");
  }
  // A workbook without a path keeps the name at kUntitled, the member's initial value.
  if (!workbookPath.empty()) {
    m_strPlantName = file_functions::GetFileTitleFromPath(workbookPath);
  }
  m_settings.m_sVersion = kVersion;
  const auto changed = [this] { OnSettingsChanged(); };
  for (CSmartEdit* pEdit : {m_pAuthor, m_pOrganization, m_pPlantName}) {
    pEdit->SetChangeHandler(changed);
  }
  connect(m_pPlantType, QOverload<int>::of(&QComboBox::activated), this, changed);
}

CPageExportJSON::~CPageExportJSON() = default;

// Loading has to come before OnSettingsChanged: SaveControls copies the edits over the strings, so
// saving while the edits are still empty would wipe the author, organization and plant name.
bool CPageExportJSON::OnInitDialog() {
  CPageExportBase::OnInitDialog();
  LoadControls();
  OnSettingsChanged();
  return true;
}

void CPageExportJSON::LoadControls() {
  CPageExportBase::LoadControls();
  // The flag marks the three text changes as the page's own work and not the user's.
  m_bUpdating = true;
  m_pAuthor->SetTextImmediately(QString::fromStdString(m_strAuthor));
  m_pOrganization->SetTextImmediately(QString::fromStdString(m_strOrganization));
  m_pPlantName->SetTextImmediately(QString::fromStdString(m_strPlantName));
  m_bUpdating = false;
}

void CPageExportJSON::SaveControls() {
  CPageExportBase::SaveControls();
  m_strAuthor = m_pAuthor->text().toStdString();
  m_strOrganization = m_pOrganization->text().toStdString();
  m_strPlantName = m_pPlantName->text().toStdString();
  m_settings.m_sCreatedBy = m_strAuthor;
  m_settings.m_sOrganization = m_strOrganization;
  m_settings.m_sVersion = kVersion;
  m_settings.m_sPlantName = m_strPlantName;
  std::int64_t code = 0;
  m_pPlantType->GetSelectedItemData(code);
  m_settings.m_sPlantType = code > 0 ? m_pPlantType->currentText().toStdString() : std::string();
  CheckSettings();
}

void CPageExportJSON::UpdateControls() {
  // The document names its author and organization: without them the
  // export is held back, the author asked for first.
  if (!HasCheckError()) {
    // The else makes the user see one request at a time: with both fields empty only the author is
    // asked for, and the organization once the author is filled in.
    if (m_strAuthor.empty()) {
      SetCheckError("This format requires that you enter an author");
    } else if (m_strOrganization.empty()) {
      SetCheckError("This format requires that you enter an organization name");
    }
  }
  // The data model holds each station's position as numbers: a dataset
  // whose location is not known would be no place at 0, 0.
  for (const std::string& id : m_workbook.GetDatasetIDs(true)) {
    const aeolyx_engine_lib::CDataset* pDataset = m_workbook.GetDataset(id);
    // Testing for an earlier error on each pass means one dataset is named at most. If the second
    // and third of three datasets have no known location, the message names the second. A dataset
    // without a data frame is passed over.
    if (!HasCheckError() && pDataset->m_pDataFrame != nullptr &&
        !pDataset->m_pDataFrame->GetMetadata().m_location.IsKnown()) {
      SetCheckError("This format needs the location of every active dataset; the location of " + id +
                    " is not known (give it in Configure Dataset)");
    }
  }
  CPageExportBase::UpdateControls();
  // Hidden again after the base class has updated its controls, so that its update cannot leave
  // the flag list showing on a page that has no use for it.
  m_pFlagList->hide();
  m_pSelectAllFlags->hide();
}

// Writes the string that SaveControls last stored, not the edit's text, so typing that has not
// been saved is not remembered.
void CPageExportJSON::SaveProfileSettings() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileString(*pApplication, kProfileSection, "Organization", m_strOrganization);
  }
}

void CPageExportJSON::UpdatePreview() { RunPreview(true); }

// Before the dialog is initialised the reset settings are enough, since OnInitDialog loads the
// controls later. The author, organization and plant name are not tied to a dataset and are left
// alone here.
void CPageExportJSON::ReloadForDataset() {
  ResetFromDataset();
  if (!IsInitialised()) {
    return;
  }
  FinishReload();
}

}  // namespace ui
