// The turbine library on folders of turbine files the program wrote, with
// damaged files and duplicate names among them, and its group files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "ui/turbines/turbine_group.h"
#include "ui/turbines/shipped_turbines.h"
#include "ui/turbines/turbine_library.h"
#include "ui/turbines/turbine_library_test_helper.h"

namespace {

using aeolyx_engine_lib::CTurbineProperties;
using ui::CTurbineGroup;
using ui::CTurbineLibrary;

using ui::testing::MakeTurbine;

class TurbineLibraryTest : public ui::testing::CTurbineFolders {
 protected:
  static std::vector<std::string> Names(const CTurbineLibrary& library) {
    std::vector<std::string> names;
    for (const auto& entry : library.GetTurbines()) {
      names.push_back(entry.m_properties.m_strDescription);
    }
    return names;
  }
};

TEST_F(TurbineLibraryTest, LoadsTheReadableTurbinesOfBothFoldersInstalledFirstAndMakesTheFolders) {
  CTurbineLibrary empty;
  empty.Load();
  EXPECT_TRUE(empty.GetTurbines().empty());
  for (const std::string& folder : {Installed(), User(), Groups()}) {
    EXPECT_TRUE(file_functions::DirectoryExists(folder)) << folder;
  }

  WriteTurbine(User(), "Same.wtp", "Same");
  WriteTurbine(Installed(), "Same.wtp", "Same");
  WriteTurbine(Installed(), "B.wtp", "B");
  WriteText(In(Installed(), "Broken.wtp"), "<?xml version=\"1.0\"?><virarurar><wind_turbine_pr");
  WriteText(In(User(), "Empty.wtp"), "");
  WriteText(In(User(), "Other.wtp"), "<?xml version=\"1.0\"?><other/>");
  WriteTurbine(User(), "NotATurbine.txt", "Text");

  CTurbineLibrary library;
  library.Load();
  ASSERT_EQ(library.GetTurbines().size(), 3u);
  EXPECT_EQ(library.GetTurbines()[0].m_strFolder, "Installed");
  EXPECT_EQ(library.GetTurbines()[2].m_strFolder, "User");
  EXPECT_EQ(library.GetTurbines()[2].m_strFileName, "Same.wtp");
  EXPECT_EQ(library.GetTurbines()[2].m_properties.m_aPowerCurves.size(), 2u);
  EXPECT_EQ(library.GetTurbines()[2].m_properties.m_CutOutConditions.m_aPoints.size(), 2u);
  EXPECT_EQ(library.GetTurbineFilePath(2), In(User(), "Same.wtp"));
  // Both share a name: the Installed one is found by it.
  EXPECT_EQ(library.GetTurbines()[library.FindTurbineByName("Same")].m_strFolder, "Installed");
  EXPECT_TRUE(library.ContainsTurbineName("  Same "));
  // Names that differ in letter case only are one name.
  EXPECT_TRUE(library.ContainsTurbineName("same"));
  EXPECT_TRUE(library.ContainsTurbineName(" SAME"));
  EXPECT_FALSE(library.ContainsTurbineName("Same 2"));
  EXPECT_EQ(library.FindTurbine("Same.wtp", "User"), 2);
  EXPECT_EQ(library.FindTurbine("Same.wtp", "Nowhere"), -1);
  EXPECT_EQ(library.FindMatchingTurbine(MakeTurbine("B")), library.FindTurbineByName("B"));

  // A library that holds turbines loads nothing more, groups included.
  library.AddGroup("Unsaved");
  library.Load();
  EXPECT_EQ(library.GetTurbines().size(), 3u);
  EXPECT_EQ(library.GetGroups().size(), 1u);
}

TEST_F(TurbineLibraryTest, AddTurbineWritesANewFileWithACopyCounterAndStampsTheDates) {
  WriteTurbine(User(), "Model X.wtp", "Model X");
  CTurbineLibrary library;
  library.Load();
  const struct {
    std::string name;
    std::string fileName;
  } cases[] = {{"Model X", "Model X (1).wtp"},
               {"Model X", "Model X (2).wtp"},
               {"3 m/s start", "3 mps start.wtp"},
               {"../Escape", "_.-Escape.wtp"},
               {".hidden", "_.hidden.wtp"}};
  for (const auto& c : cases) {
    CTurbineProperties turbine = MakeTurbine(c.name);
    const std::int64_t index = library.AddTurbine(turbine, "User");
    ASSERT_EQ(index, static_cast<std::int64_t>(library.GetTurbines().size()) - 1) << c.name;
    EXPECT_EQ(library.GetTurbines()[index].m_strFileName, c.fileName);
    EXPECT_EQ(library.GetTurbineFilePath(index), In(User(), c.fileName));
    EXPECT_TRUE(file_functions::FileExists(In(User(), c.fileName))) << c.fileName;
    EXPECT_TRUE(turbine.m_dtCreated.IsValid());
    EXPECT_EQ(turbine.m_dtCreated, turbine.m_dtLastModified);
  }
  // Every written file reads back in the next library.
  CTurbineLibrary reloaded;
  reloaded.Load();
  EXPECT_EQ(reloaded.GetTurbines().size(), library.GetTurbines().size());

  // A folder that cannot be made adds nothing.
  WriteText(In(m_data.GetPath(), "blocker"), "a file");
  m_application.WriteProfileString("Folders", "UserTurbineFolder", In(m_data.GetPath(), "blocker/User"));
  CTurbineProperties turbine = MakeTurbine("Blocked");
  const std::size_t before = library.GetTurbines().size();
  EXPECT_EQ(library.AddTurbine(turbine, "User"), -1);
  EXPECT_EQ(library.GetTurbines().size(), before);
}

TEST_F(TurbineLibraryTest, DeletingTurbinesTakesThemFromTheGroupsAndKeepsThoseWhoseFileStays) {
  for (int i = 0; i < 7; ++i) {
    WriteTurbine(User(), "T" + std::to_string(i) + ".wtp", "T" + std::to_string(i));
  }
  CTurbineLibrary library;
  library.Load();
  library.AddGroup("G");
  CTurbineGroup& group = library.GetGroup(0);
  group.AddEntry("T2.wtp", "User");
  group.AddEntry("T2.wtp", "User");
  group.AddEntry("T5.wtp", "Installed");  // another folder: not the same turbine
  group.AddEntry("T5.wtp", "User");
  group.AddEntry("T6.wtp", "User");
  const auto index = [&library](const char* szName) { return static_cast<std::size_t>(library.FindTurbineByName(szName)); };
  EXPECT_TRUE(library.DeleteTurbines({index("T5"), index("T2")}).empty());
  std::vector<std::string> names = Names(library);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"T0", "T1", "T3", "T4", "T6"}));
  ASSERT_EQ(library.GetGroups()[0].m_group.GetEntryCount(), 3u);
  EXPECT_EQ(library.GetGroups()[0].m_group.GetEntryFileName(0), "T2.wtp");
  EXPECT_EQ(library.GetGroups()[0].m_group.GetEntryFolder(1), "Installed");
  EXPECT_EQ(library.GetGroups()[0].m_group.GetEntryFileName(2), "T6.wtp");
  EXPECT_FALSE(file_functions::FileExists(In(User(), "T2.wtp")));

  // A file that cannot be deleted keeps its turbine, in its group too.
  const std::size_t t6 = index("T6");
  const std::string path = library.GetTurbineFilePath(t6);
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/inside");
  EXPECT_EQ(library.DeleteTurbines({index("T0"), t6}), (std::vector<std::size_t>{t6}));
  names = Names(library);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"T1", "T3", "T4", "T6"}));
  EXPECT_EQ(library.GetGroups()[0].m_group.FindEntry("T6.wtp", "User"), 2);
}

TEST_F(TurbineLibraryTest, GroupFilesRoundTripAndTheUnreadableAreLeftOut) {
  CTurbineLibrary library;
  library.Load();
  library.AddGroup("Site A");
  library.GetGroup(0).AddEntry("Model X.wtp", "Installed");
  library.GetGroup(0).AddEntry(" Leading.wtp", "User");
  library.AddGroup("Site A");  // a second of the same name gets its own file
  library.AddGroup("Empty");   // saved without entries, it loads again
  library.AddGroup("Wind/Solar: test");
  library.SaveGroups();
  EXPECT_EQ(library.GetGroups()[1].m_strFileName, "Site A (1).xml");
  EXPECT_EQ(library.GetGroups()[3].m_strFileName, "Wind-Solar- test.xml");

  WriteText(In(Groups(), "NoName.xml"),
            "<?xml version=\"1.0\"?><virarurar><group><file dir=\"User\">A.wtp</file></group></virarurar>");
  WriteText(In(Groups(), "Blank.xml"),
            "<?xml version=\"1.0\"?><virarurar><group name=\"  \"><file dir=\"User\">A.wtp</file></group></virarurar>");
  WriteText(In(Groups(), "Root.xml"),
            "<?xml version=\"1.0\"?><other><group name=\"R\"><file dir=\"User\">A.wtp</file></group></other>");
  WriteText(In(Groups(), "Broken.xml"), "<?xml version=\"1.0\"?><virarurar><group name=\"B\"><file");
  WriteText(In(Groups(), "NoDir.xml"),
            "<?xml version=\"1.0\"?><virarurar><group name=\"D\"><file>A.wtp</file><file dir=\"\">B.wtp</file>"
            "<file dir=\"User\">C.wtp</file></group></virarurar>");

  CTurbineLibrary reloaded;
  reloaded.Load();
  std::map<std::string, const CTurbineGroup*> byFile;
  for (const auto& entry : reloaded.GetGroups()) {
    byFile[entry.m_strFileName] = &entry.m_group;
  }
  EXPECT_EQ(byFile.size(), 5u);
  EXPECT_FALSE(byFile.contains("NoName.xml"));
  EXPECT_FALSE(byFile.contains("Blank.xml"));
  EXPECT_FALSE(byFile.contains("Root.xml"));
  EXPECT_FALSE(byFile.contains("Broken.xml"));
  ASSERT_TRUE(byFile.contains("Site A.xml"));
  const CTurbineGroup& site = *byFile["Site A.xml"];
  EXPECT_EQ(site.GetName(), "Site A");
  ASSERT_EQ(site.GetEntryCount(), 2u);
  EXPECT_EQ(site.GetEntryFileName(0), "Model X.wtp");
  EXPECT_EQ(site.GetEntryFolder(0), "Installed");
  EXPECT_EQ(site.GetEntryFileName(1), " Leading.wtp");
  EXPECT_EQ(byFile["Empty.xml"]->GetEntryCount(), 0u);
  ASSERT_TRUE(byFile.contains("NoDir.xml"));
  ASSERT_EQ(byFile["NoDir.xml"]->GetEntryCount(), 1u);
  EXPECT_EQ(byFile["NoDir.xml"]->GetEntryFileName(0), "C.wtp");
  EXPECT_TRUE(reloaded.HasGroupNamed(" Empty "));
  EXPECT_FALSE(reloaded.HasGroupNamed("empty"));

  // The library's names never lead out of the folder or into a hidden file.
  EXPECT_EQ(CTurbineGroup("").GetGroupFileName(), "_.xml");
  EXPECT_EQ(CTurbineGroup("../up").GetGroupFileName(), "_.-up.xml");
}

TEST_F(TurbineLibraryTest, RenamingMovesTheGroupFileAndDeletingRemovesIt) {
  CTurbineLibrary library;
  library.Load();
  library.AddGroup("A");
  library.AddGroup("Unsaved");
  library.SaveGroups();
  WriteText(In(Groups(), "B.xml"), "taken");
  library.RenameGroup(0, "B");
  EXPECT_EQ(library.GetGroups()[0].m_strFileName, "B (1).xml");
  EXPECT_FALSE(file_functions::FileExists(In(Groups(), "A.xml")));
  EXPECT_TRUE(file_functions::FileExists(In(Groups(), "B (1).xml")));

  library.AddGroup("New");
  library.RenameGroup(2, "Renamed");  // never saved: named when saved
  EXPECT_TRUE(library.GetGroups()[2].m_strFileName.empty());
  library.SaveGroups();
  EXPECT_EQ(library.GetGroups()[2].m_strFileName, "Renamed.xml");

  library.DeleteGroup(library.GetGroups().size());
  EXPECT_EQ(library.GetGroups().size(), 3u);
  library.DeleteGroup(0);
  EXPECT_EQ(library.GetGroups().size(), 2u);
  EXPECT_FALSE(file_functions::FileExists(In(Groups(), "B (1).xml")));
  CTurbineLibrary reloaded;
  reloaded.Load();
  EXPECT_EQ(reloaded.GetGroups().size(), 2u);
}

// The reference turbines a new user finds: written once into the Installed
// folder (a file already there stays), read back by the library with their
// source and licence, their curves the modelled ones of their published
// figures: zero below cut-in and above cut-out, rated power from the rated
// speed, and the cubic rise between (values computed apart).
TEST_F(TurbineLibraryTest, ShippedReferenceTurbinesAreInstalledOnceWithTheirSource) {
  EXPECT_EQ(ui::InstallShippedTurbines(), 3u);
  EXPECT_EQ(ui::InstallShippedTurbines(), 0u) << "already there";
  const std::string nrel = In(Installed(), "NREL 5 MW reference.wtp");
  WriteText(nrel, "changed by hand");
  EXPECT_EQ(ui::InstallShippedTurbines(), 0u);
  EXPECT_EQ(ReadText(nrel), "changed by hand");
  std::filesystem::remove(nrel);
  EXPECT_EQ(ui::InstallShippedTurbines(), 1u);

  CTurbineLibrary library;
  library.Load();
  const struct {
    const char* name;
    float rated, diameter, cutIn, ratedSpeed, cutOut, hub, at7;
  } cases[] = {
      {"IEA 3.4 MW reference (IEA-3.4-130-RWT)", 3370.0f, 130.0f, 4.0f, 9.8f, 25.0f, 110.0f, 1071.9f},
      {"NREL 5 MW reference", 5000.0f, 126.0f, 3.0f, 11.4f, 25.0f, 90.0f, 1086.3f},
      {"IEA 15 MW reference (IEA-15-240-RWT)", 15000.0f, 240.0f, 3.0f, 10.59f, 25.0f, 150.0f, 4083.9f},
  };
  ASSERT_EQ(library.GetTurbines().size(), std::size(cases));
  for (const auto& c : cases) {
    const int index = library.FindTurbineByName(c.name);
    ASSERT_GE(index, 0) << c.name;
    const auto& entry = library.GetTurbines()[static_cast<std::size_t>(index)];
    EXPECT_EQ(entry.m_strFolder, CTurbineLibrary::kInstalledFolderKey);
    const CTurbineProperties& t = entry.m_properties;
    EXPECT_EQ(t.m_fRatedPower, c.rated) << c.name;
    EXPECT_EQ(t.m_fRotorDiameter, c.diameter) << c.name;
    EXPECT_EQ(t.m_afHubHeights, std::vector<float>{c.hub}) << c.name;
    for (const char* szPart : {"Source: ", "Licence: ", "not the published power table"}) {
      EXPECT_NE(t.m_strNotes.find(szPart), std::string::npos) << c.name << ": " << szPart;
    }
    EXPECT_EQ(t.GetPowerOutput(c.cutIn - 0.5f, 1.225f), 0.0f) << c.name;
    EXPECT_NEAR(t.GetPowerOutput(7.0f, 1.225f), c.at7, 0.05f) << c.name;
    EXPECT_NEAR(t.GetPowerOutput(c.ratedSpeed, 1.225f), c.rated, 0.05f) << c.name;
    EXPECT_NEAR(t.GetPowerOutput(20.0f, 1.225f), c.rated, 0.05f) << c.name;
    EXPECT_EQ(t.GetPowerOutput(c.cutOut + 1.0f, 1.225f), 0.0f) << c.name;
  }
}

}  // namespace
