#include "engine/model/display/column_display_settings_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/display/column_display_settings_library.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

CColumnDisplaySettings NamedSettings(const std::string& name) {
  CColumnDisplaySettings settings;
  settings.m_strName = name;
  settings.m_bIsDefault = false;
  return settings;
}

void Use(CDataset& dataset, const CColumnDisplaySettings& settings) {
  dataset.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_columnDisplaySettings = settings;
}

TEST(ColumnDisplaySettingsMenu, DefaultLibraryThenOtherSettingsInUse) {
  CWorkbook workbook;
  CDataset& a = testing::AddDataset(workbook, "A", "2020-01-01T00:00", 1);
  CDataset& b = testing::AddDataset(workbook, "B", "2020-01-01T00:00", 1);
  CDataset& c = testing::AddDataset(workbook, "C", "2020-01-01T00:00", 1);
  c.m_bActive = false;

  // An empty library and datasets on the default: the default alone.
  const CColumnDisplaySettingsMenu plain(CColumnDisplaySettingsLibrary(), workbook);
  ASSERT_EQ(plain.GetEntries().size(), 1u);
  EXPECT_EQ(plain.GetEntries()[0].m_iLibraryIndex, -1);
  EXPECT_EQ(plain.GetEntries()[0].m_settings.m_strName, "<default>");

  file_functions::CTemporaryFolder folder("aeolyte_cds_menu_");
  ASSERT_TRUE(SaveToXMLFile(folder.GetPath() + "1.xml", NamedSettings("Mast"), {}));
  // A library entry equal to the default is still listed.
  ASSERT_TRUE(SaveToXMLFile(folder.GetPath() + "2.xml", NamedSettings("<default>"), {}));
  CColumnDisplaySettingsLibrary library;
  ASSERT_TRUE(library.LoadFiles({folder.GetPath() + "1.xml", folder.GetPath() + "2.xml"}));
  const CColumnDisplaySettings mast = library.GetEntries()[0].m_settings;
  Use(a, mast);          // in the library: listed once, with its index
  Use(b, NamedSettings("Own"));  // two datasets on equal settings: one entry
  Use(c, NamedSettings("Own"));

  const CColumnDisplaySettingsMenu menu(library, workbook);
  ASSERT_EQ(menu.GetEntries().size(), 4u);
  EXPECT_EQ(menu.GetEntries()[1].m_iLibraryIndex, 0);
  EXPECT_EQ(menu.GetEntries()[2].m_iLibraryIndex, 1);
  EXPECT_EQ(menu.GetEntries()[3].m_iLibraryIndex, -1);
  EXPECT_EQ(menu.GetEntries()[3].m_settings.m_strName, "Own");
  EXPECT_EQ(menu.FindEntry(mast), 1);
  EXPECT_EQ(menu.FindEntry(NamedSettings("Own")), 3);
  EXPECT_EQ(menu.FindEntry(NamedSettings("Nowhere")), -1);
}

}  // namespace
}  // namespace aeolyx_engine_lib
