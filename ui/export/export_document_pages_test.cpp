// The document pages of the export dialog over real mast files: the IEA
// Task 43 JSON document validated against the data model's schema, the XML
// documents and the KML file read back by an XML parser, and the workbook
// file opened again by the program.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/time_choices.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/smart_edit.h"
#include "ui/export/dlg_file_export_test_helper.h"
#include "ui/export/export_file_types.h"
#include "ui/export/page_export_aeolyx.h"
#include "ui/export/page_export_json.h"
#include "ui/export/page_export_xml.h"

namespace ui {
namespace {

using namespace export_test;
using aeolyx_engine_lib::EXMLExportFormat;

class ExportDocumentPagesTest : public DlgFileExportTest {
 protected:
  void ImportDemoMasts() {
    Import("generic/mast_10min_demo.csv");
    Import("campbell/toa5_mast_demo.csv");
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
  }
  // The schema validator's messages; "valid" for a valid document.
  static std::string Validate(const fs::path& path) {
    return aeolyx_engine_lib::testing::RunCommand(
        "python3 '" + aeolyx_engine_lib::testing::TestDataPath("readback/validate_json.py") + "' '" +
        aeolyx_engine_lib::testing::TestDataPath("iea43/iea43_wra_data_model.schema.json") + "' '" + path.string() +
        "' 2>&1");
  }
};

// The author first, then the organization, hold the export back, named on
// the status line; filled, the document validates against the data model's
// schema with the page's texts, and the organization is remembered.
TEST_F(ExportDocumentPagesTest, TheJSONDocumentNeedsAnAuthorAndAnOrganizationAndValidates) {
  ImportDemoMasts();
  // The data model requires each station's position.
  double latitude = 55.5;
  for (const auto& dataset : m_workbook.m_apDatasets) {
    dataset->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey())
        .m_location.SetLatitudeLongitude(latitude++, -8.25);
  }
  Open(m_workbook.m_apDatasets.front()->m_sDatasetID);
  auto& page = Show<CPageExportJSON>(EExportKind::JSON);
  EXPECT_FALSE(Control<QComboBox>(CDlgFileExport::kDatasetComboID).isEnabled()) << "the document spans the workbook";
  EXPECT_EQ(Control<CSmartEdit>(CPageExportJSON::kAuthorID).text().toStdString(),
            aeolyx_engine_lib::GetUserPreferences().GetUserName());
  EXPECT_FALSE(On(page, CPageExportJSON::kPlantNameID).isVisible());
  EXPECT_FALSE(On(page, CPageExportBase::kFlagListID).isVisible());

  Edit(page, CPageExportJSON::kAuthorID, "");
  EXPECT_EQ(StatusText(), "This format requires that you enter an author");
  EXPECT_FALSE(ExportEnabled());
  EXPECT_FALSE(page.GetPreviewText().empty()) << "the preview shows even while the export waits";
  Edit(page, CPageExportJSON::kAuthorID, "Ana <R&D>");
  EXPECT_EQ(StatusText(), "This format requires that you enter an organization name");
  EXPECT_FALSE(ExportEnabled());
  Edit(page, CPageExportJSON::kOrganizationID, "Zephyr \"Kite\" Works");
  EXPECT_TRUE(ExportEnabled());

  // Every station's position is numbers: an active dataset whose location
  // is not known holds the export, named, rather than be placed at 0, 0.
  aeolyx_engine_lib::CDataset& first = *m_workbook.m_apDatasets.front();
  aeolyx_engine_lib::CLocation& location =
      first.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_location;
  const aeolyx_engine_lib::CLocation known = location;
  location = aeolyx_engine_lib::CLocation();
  Choose(CPageExportJSON::kPlantTypeID, 2);
  EXPECT_EQ(StatusText().toStdString(), "This format needs the location of every active dataset; the location of " +
                                            first.m_sDatasetID + " is not known (give it in Configure Dataset)");
  EXPECT_FALSE(ExportEnabled());
  location = known;
  Choose(CPageExportJSON::kPlantTypeID, 2);
  EXPECT_TRUE(ExportEnabled());
  EXPECT_EQ(page.GetSettings().m_sPlantType, "offshore_wind");
  Choose(CPageExportJSON::kPlantTypeID, 0);
  EXPECT_EQ(page.GetSettings().m_sPlantType, "");
  Choose(CPageExportJSON::kPlantTypeID, 1);
  EXPECT_EQ(page.GetSettings().m_sPlantName, CPageExportJSON::kUntitled);
  EXPECT_EQ(page.GetSettings().m_sVersion, CPageExportJSON::kVersion);

  const fs::path target = m_folder / "stations.json";
  ExportTo(target);
  EXPECT_EQ(m_prompts.GetQuestions().back().strFilter, "JSON Files (*.json)|*.json|All Files (*.*)|*.*||");
  EXPECT_EQ(Validate(target), "valid\n") << ReadFile(target);
  const std::string text = ReadFile(target);
  EXPECT_NE(text.find(R"("author": "Ana <R&D>")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("organisation": "Zephyr \"Kite\" Works")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("plant_type": "onshore_wind")"), std::string::npos) << text;
  for (const auto& dataset : m_workbook.m_apDatasets) {
    EXPECT_NE(text.find(dataset->m_sDatasetID), std::string::npos) << dataset->m_sDatasetID;
  }

  // A new dialog on a named workbook file: the organization kept, the
  // plant named after the file.
  m_pDialog = std::make_unique<CDlgFileExport>(m_workbook, m_workbook.m_apDatasets.front()->m_sDatasetID, nullptr,
                                               "/farms/North ridge.aeolyx");
  m_pDialog->show();
  auto& again = Show<CPageExportJSON>(EExportKind::JSON);
  EXPECT_EQ(Control<CSmartEdit>(CPageExportJSON::kOrganizationID).text(), "Zephyr \"Kite\" Works");
  EXPECT_EQ(again.GetSettings().m_sPlantName, "North ridge");
}

// Each content of the XML page in its own document, read back by an XML
// parser; the KML file holds the sites of the active datasets or of all,
// a choice offered only while some dataset is not active.
TEST_F(ExportDocumentPagesTest, EachXMLContentReadsBackAndTheKMLTakesTheChosenDatasets) {
  using aeolyx_engine_lib::testing::XPathText;
  ImportDemoMasts();
  const std::string id = m_workbook.m_apDatasets.front()->m_sDatasetID;
  const std::size_t nColumns = m_workbook.m_apDatasets.front()->m_pDataFrame->GetColumns().size();
  Open(id);
  auto& page = Show<CPageExportXML>(EExportKind::XML);
  EXPECT_EQ(page.GetSettings().m_eXMLFormat, EXMLExportFormat::XML_METADATA) << "the first time";
  struct SCase {
    int nRadio;
    EXMLExportFormat format;
    const char* extension;
    const char* description;
    std::string expression;
    std::string expected;
  };
  const SCase cases[] = {
      {CPageExportXML::kMetadataID, EXMLExportFormat::XML_METADATA, "xml",
       "This file describes the dataset and its data columns, but contains no time series data.",
       "count(/virarurar/metadata/column)", std::to_string(nColumns)},
      {CPageExportXML::kFlaggedSegmentsID, EXMLExportFormat::FLAG_SEGMENTS, "xml",
       "This file lists the flagged segments in this dataset.", "string(/virarurar/flag_segments/dataset_id)", id},
      {CPageExportXML::kImportedFilesID, EXMLExportFormat::IMPORTED_FILES, "xml",
       "This file lists the names of the data files imported or appended into this dataset.",
       "string(/virarurar/imported_and_appended_files/dataset_id)", id},
      {CPageExportXML::kKMLID, EXMLExportFormat::KML, "kml",
       "KML files contain locations data that you can plot in Google Maps and other mapping software.",
       "count(//*[local-name()=\"Placemark\"])", "2"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.description);
    On<QRadioButton>(page, c.nRadio).click();
    EXPECT_EQ(page.GetSettings().m_eXMLFormat, c.format);
    EXPECT_EQ(On<QLabel>(page, CPageExportXML::kDescriptionID).text().toStdString(), c.description);
    EXPECT_FALSE(page.GetPreviewText().empty());
    const bool bKML = c.format == EXMLExportFormat::KML;
    EXPECT_EQ(Control<QComboBox>(CDlgFileExport::kDatasetComboID).isEnabled(), !bKML);
    // Every dataset is active: there is nothing to choose between.
    EXPECT_FALSE(On(page, CPageExportXML::kAllDatasetsID).isEnabled());
    const fs::path target = m_folder / (std::string("content.") + c.extension);
    ExportTo(target);
    EXPECT_EQ(m_prompts.GetQuestions().back().strInitialPath, id + "_Exported." + c.extension);
    EXPECT_TRUE(aeolyx_engine_lib::testing::IsWellFormedXML(target.string())) << ReadFile(target);
    EXPECT_EQ(XPathText(target.string(), c.expression), c.expected) << ReadFile(target);
  }
  // A dataset without flags lists none.
  On<QRadioButton>(page, CPageExportXML::kFlaggedSegmentsID).click();
  ASSERT_TRUE(page.GetSettings().m_oakColumnsToExport.has_value());
  EXPECT_EQ(page.GetSettings().m_oakColumnsToExport->size(), nColumns);
  EXPECT_TRUE(page.GetSettings().m_setIncludedFlagIDs.empty());
  On<QRadioButton>(page, CPageExportXML::kKMLID).click();
  ExportTo(m_folder / "remembered.kml");

  // With one dataset put aside, the KML takes the active one or all.
  m_workbook.m_apDatasets.back()->m_bActive = false;
  Open(id);
  auto& kml = Show<CPageExportXML>(EExportKind::XML);
  EXPECT_EQ(kml.GetSettings().m_eXMLFormat, EXMLExportFormat::KML) << "remembered";
  ASSERT_TRUE(On(kml, CPageExportXML::kAllDatasetsID).isEnabled());
  for (const bool bAll : {false, true}) {
    On<QRadioButton>(kml, bAll ? CPageExportXML::kAllDatasetsID : CPageExportXML::kSelectedDatasetsID).click();
    EXPECT_EQ(kml.GetSettings().m_asDatasetIDs, m_workbook.GetDatasetIDs(!bAll));
    const fs::path target = m_folder / (bAll ? "all.kml" : "active.kml");
    ExportTo(target);
    EXPECT_EQ(XPathText(target.string(), "count(//*[local-name()=\"Placemark\"])"), bAll ? "2" : "1");
  }
}

// The workbook file of the checked datasets opens again in the program
// with the same data; without history, and resampled to the chosen step,
// custom or standard; the step matters only while resampling is on.
TEST_F(ExportDocumentPagesTest, TheWorkbookFileOpensAgainWithTheChosenDatasets) {
  ImportDemoMasts();
  m_workbook.m_apDatasets.back()->m_bActive = false;
  Open(m_workbook.m_apDatasets.front()->m_sDatasetID);
  auto& page = Show<CPageExportAeolyx>(EExportKind::AEOLYX);
  auto& datasets = On<CCheckboxListOfDatasets>(page, CPageExportAeolyx::kDatasetListID);
  EXPECT_EQ(datasets.GetCheckedDatasetIDs(), m_workbook.GetDatasetIDs(true)) << "the active datasets";
  EXPECT_EQ(page.GetSettings().m_asDatasetIDs, m_workbook.GetDatasetIDs(true));
  EXPECT_EQ(page.GetSettings().m_iExportTimeStepInMinutes, -1);
  EXPECT_FALSE(On(page, CPageExportAeolyx::kTimeStepID).isEnabled());
  EXPECT_FALSE(On(page, CPageExportAeolyx::kCustomStepID).isVisible());
  On<QCheckBox>(page, CPageExportAeolyx::kSelectAllDatasetsID).click();
  EXPECT_EQ(page.GetSettings().m_asDatasetIDs, m_workbook.GetDatasetIDs(false));

  const aeolyx_engine_lib::SWorkbookFileHeader header =
      aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo());
  const fs::path whole = m_folder / "whole.aeolyx";
  ExportTo(whole);
  EXPECT_EQ(m_prompts.GetQuestions().back().strFilter, "Aeolyte Files (*.aeolyx)|*.aeolyx|All Files (*.*)|*.*||");
  {
    const std::unique_ptr<aeolyx_engine_lib::CWorkbook> read = aeolyx_engine_lib::OpenWorkbookFile(whole.string(), header);
    ASSERT_NE(read, nullptr);
    aeolyx_engine_lib::testing::ExpectSameWorkbook(*read, m_workbook);
  }

  // Without its history, resampled: hourly, then to a custom two hours.
  On<QCheckBox>(page, CPageExportAeolyx::kRetainHistoryID).setChecked(false);
  emit On<QCheckBox>(page, CPageExportAeolyx::kRetainHistoryID).clicked(false);
  EXPECT_FALSE(page.GetSettings().m_bRetainDocHistory);
  On<QCheckBox>(page, CPageExportAeolyx::kResampleID).click();
  EXPECT_EQ(page.GetSettings().m_iExportTimeStepInMinutes, 60);
  auto& steps = On<CComboBoxOfTimeSteps>(page, CPageExportAeolyx::kTimeStepID);
  ASSERT_TRUE(steps.SelectItemData(CComboBoxOfTimeSteps::kCustomItemData));
  emit steps.activated(steps.currentIndex());
  ASSERT_TRUE(On(page, CPageExportAeolyx::kCustomStepID).isVisible());
  Edit(page, CPageExportAeolyx::kCustomStepID, "120");
  EXPECT_EQ(page.GetSettings().m_iExportTimeStepInMinutes, 120);
  // A step that is no number holds the export back and keeps the last one.
  Edit(page, CPageExportAeolyx::kCustomStepID, "two hours");
  EXPECT_FALSE(ExportEnabled());
  EXPECT_EQ(StatusText(), "Custom time step must be a number from 1 to 1000000.");
  EXPECT_EQ(page.GetSettings().m_iExportTimeStepInMinutes, 120);
  Edit(page, CPageExportAeolyx::kCustomStepID, "120");
  EXPECT_TRUE(ExportEnabled());
  const fs::path resampled = m_folder / "resampled.aeolyx";
  ExportTo(resampled);
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> read = aeolyx_engine_lib::OpenWorkbookFile(resampled.string(), header);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetDatasetIDs(false), m_workbook.GetDatasetIDs(false));
  for (const std::string& id : m_workbook.GetDatasetIDs(false)) {
    const aeolyx_engine_lib::CDataFrame& frame = *read->GetDataset(id)->m_pDataFrame;
    EXPECT_EQ(frame.GetTimeStep(), 2 * aeolyx_engine_lib::kMicrosecondsPerHour) << id;
    EXPECT_TRUE(read->GetDataset(id)->m_revisionStack.GetRevisionIDs().size() <= 1) << id;
  }
  // Resampling off: the combo's step no longer counts.
  On<QCheckBox>(page, CPageExportAeolyx::kResampleID).click();
  EXPECT_EQ(page.GetSettings().m_iExportTimeStepInMinutes, -1);
}

}  // namespace
}  // namespace ui
