/*
 * Offers four kinds of content on one page, driven by the table kContents: its entries give the
 * radio buttons, the description and the format that goes into m_settings. A newly checked button
 * leads to OnSettingsChanged unless m_bUpdating says that LoadControls is setting it. SaveControls
 * then gathers the datasets, or the columns and flags, that the chosen content needs, and
 * UpdateControls shows its description and enables the dataset choice for KML. The profile keeps
 * the content but not the dataset choice.
 */
#include "ui/export/page_export_xml.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/export/export_page_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EXMLExportFormat;

// One content choice: the button's ID and text, the format it stands for and the sentence
// UpdateControls shows for it.
struct SContent {
  int m_nID;
  const char* m_szText;
  EXMLExportFormat m_eFormat;
  const char* m_szDescription;
};

// The position of an entry is also its index in m_apContent and its order in the grid. m_apContent
// holds four pointers, so a fifth entry needs a larger array there. The first entry is the one
// LoadControls falls back to.
const SContent kContents[] = {
    {CPageExportXML::kKMLID, "KML", EXMLExportFormat::KML,
     "KML files contain locations data that you can plot in Google Maps and other mapping software."},
    {CPageExportXML::kMetadataID, "dataset metadata", EXMLExportFormat::XML_METADATA,
     "This file describes the dataset and its data columns, but contains no time series data."},
    {CPageExportXML::kFlaggedSegmentsID, "flagged segments", EXMLExportFormat::FLAG_SEGMENTS,
     "This file lists the flagged segments in this dataset."},
    {CPageExportXML::kImportedFilesID, "imported files", EXMLExportFormat::IMPORTED_FILES,
     "This file lists the names of the data files imported or appended into this dataset."},
};

}  // namespace

CPageExportXML::CPageExportXML(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportBase(workbook, aeolyx_engine_lib::EExportKind::XML, kTemplateID, dialog),
      m_pKMLFor(MakeExportLabel(this, kKMLForID, "Export KML for")),
      m_pSelectedDatasets(MakeExportControl<QRadioButton>(this, kSelectedDatasetsID)),
      m_pAllDatasets(MakeExportControl<QRadioButton>(this, kAllDatasetsID)),
      m_pDescription(MakeExportLabel(this, kDescriptionID, "Description of this format")) {
  setWindowTitle(QStringLiteral("XML"));
  QGridLayout& grid = GetOptionsLayout();
  grid.addWidget(MakeExportLabel(this, 5781, "XML content"), 0, 0);
  auto* pContent = new QButtonGroup(this);
  int row = 1;
  for (std::size_t n = 0; n < std::size(kContents); ++n) {
    m_apContent[n] = MakeExportControl<QRadioButton>(this, kContents[n].m_nID);
    m_apContent[n]->setText(QString::fromUtf8(kContents[n].m_szText));
    pContent->addButton(m_apContent[n]);
    grid.addWidget(m_apContent[n], row++, 0);
  }
  grid.addWidget(m_pKMLFor, 1, 1);
  auto* pDatasets = new QButtonGroup(this);
  m_pSelectedDatasets->setText(QStringLiteral("selected datasets"));
  m_pAllDatasets->setText(QStringLiteral("all datasets"));
  pDatasets->addButton(m_pSelectedDatasets);
  pDatasets->addButton(m_pAllDatasets);
  grid.addWidget(m_pSelectedDatasets, 2, 1);
  grid.addWidget(m_pAllDatasets, 3, 1);
  m_pDescription->setWordWrap(true);
  // The caption took row 0 and the four buttons rows 1 to 4, so row is 5 here and the stretch goes
  // to row 6.
  grid.addWidget(m_pDescription, row, 0, 1, 2);
  grid.setRowStretch(row + 1, 1);
  grid.setColumnStretch(1, 1);
  for (QWidget* pHidden : std::initializer_list<QWidget*>{m_pIncludeLabel, m_pFlagList, m_pSelectAllFlags}) {
    pHidden->hide();
  }
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // 1 applies when the profile has no entry. The number is compared with the known formats
    // later, when LoadControls looks for the matching button.
    m_settings.m_eXMLFormat = static_cast<EXMLExportFormat>(
        utilities::ReadProfileInt(*pApplication, kProfileSection, "XML_format", 1));
  }
  // toggled is also emitted for setChecked, so loading the controls would start a save halfway
  // through; m_bUpdating prevents that.
  const auto changed = [this] {
    if (!m_bUpdating) {
      OnSettingsChanged();
    }
  };
  for (QRadioButton* pRadio : m_apContent) {
    // A change of choice toggles two buttons, the one left and the one taken; the test lets the
    // taken one through and gives one call per change.
    connect(pRadio, &QRadioButton::toggled, this, [pRadio, changed] {
      if (pRadio->isChecked()) {
        changed();
      }
    });
  }
  for (QRadioButton* pRadio : {m_pSelectedDatasets, m_pAllDatasets}) {
    connect(pRadio, &QRadioButton::toggled, this, [pRadio, changed] {
      if (pRadio->isChecked()) {
        changed();
      }
    });
  }
}

CPageExportXML::~CPageExportXML() = default;

bool CPageExportXML::OnInitDialog() {
  CPageExportBase::OnInitDialog();
  const platform::CWaitCursor wait;
  LoadControls();
  // The load above reports no change because m_bUpdating is set, so OnSettingsChanged is called
  // once by hand.
  OnSettingsChanged();
  return true;
}

bool CPageExportXML::ExportsSeveralDatasets() const { return m_settings.m_eXMLFormat == EXMLExportFormat::KML; }

// GetDatasetIDs(true) lists the active datasets and GetDatasetIDs(false) all of them; equal lists
// mean that none is inactive.
bool CPageExportXML::HasInactiveDatasets() const {
  return m_workbook.GetDatasetIDs(true) != m_workbook.GetDatasetIDs(false);
}

void CPageExportXML::LoadControls() {
  CPageExportBase::LoadControls();
  m_bUpdating = true;
  // If no entry matches, as with an unknown number from the profile, shown stays 0 and KML is
  // checked; SaveControls then writes KML into the settings.
  std::size_t shown = 0;
  for (std::size_t n = 0; n < std::size(kContents); ++n) {
    if (kContents[n].m_eFormat == m_settings.m_eXMLFormat) {
      shown = n;
    }
  }
  m_apContent[shown]->setChecked(true);
  (m_bAllDatasets ? m_pAllDatasets : m_pSelectedDatasets)->setChecked(true);
  m_bUpdating = false;
}

void CPageExportXML::SaveControls() {
  CPageExportBase::SaveControls();
  m_bAllDatasets = m_pAllDatasets->isChecked();
  // Cleared first, so that columns and flags gathered for flagged segments do not stay behind when
  // another content is chosen. With flagged segments but no dataset they stay cleared too.
  m_settings.m_oakColumnsToExport.reset();
  m_settings.m_setIncludedFlagIDs.clear();
  m_settings.m_setExcludedFlagIDs.clear();
  for (std::size_t n = 0; n < std::size(kContents); ++n) {
    if (m_apContent[n]->isChecked()) {
      m_settings.m_eXMLFormat = kContents[n].m_eFormat;
    }
  }
  if (m_settings.m_eXMLFormat == EXMLExportFormat::KML) {
    m_settings.m_asDatasetIDs = m_workbook.GetDatasetIDs(!m_bAllDatasets);
  } else if (m_settings.m_eXMLFormat == EXMLExportFormat::FLAG_SEGMENTS) {
    if (const aeolyx_engine_lib::CDataFrame* pFrame = GetCurrentFrame()) {
      // Two lists of the same columns: keys for the settings, pointers for the flag manager to
      // find the flags in use.
      std::vector<aeolyx_engine_lib::TriKey> keys;
      std::vector<const aeolyx_engine_lib::CDataColumn*> columns;
      for (const aeolyx_engine_lib::CDataColumn* pColumn : pFrame->GetColumns()) {
        keys.push_back(pColumn->GetTriKey());
        columns.push_back(pColumn);
      }
      m_settings.m_oakColumnsToExport = std::move(keys);
      m_settings.m_setIncludedFlagIDs = pFrame->GetFlagManager().GetFlagIDsInColumns(columns, false);
    }
  }
  CheckSettings();
}

void CPageExportXML::UpdateControls() {
  CPageExportBase::UpdateControls();
  QString description;
  for (const SContent& content : kContents) {
    if (content.m_eFormat == m_settings.m_eXMLFormat) {
      description = QString::fromUtf8(content.m_szDescription);
    }
  }
  m_pDescription->setText(description);
  // With every dataset active the two choices are one.
  const bool bChoose = m_settings.m_eXMLFormat == EXMLExportFormat::KML && HasInactiveDatasets();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pKMLFor, m_pSelectedDatasets, m_pAllDatasets}) {
    pControl->setEnabled(bChoose);
  }
  // Hidden again after the base class's turn, so they stay out of sight whatever that call did to
  // them.
  m_pFlagList->hide();
  m_pSelectAllFlags->hide();
}

void CPageExportXML::SaveProfileSettings() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // The enum's own number is stored, so renumbering EXMLExportFormat would change what existing
    // profiles select.
    utilities::WriteProfileInt(*pApplication, kProfileSection, "XML_format",
                               static_cast<std::int32_t>(m_settings.m_eXMLFormat));
  }
}

void CPageExportXML::ReloadForDataset() {
  ResetFromDataset();
  if (!IsInitialised()) {
    return;
  }
  FinishReload();
}

}  // namespace ui
