// The turbine library on folders of turbine files the program wrote, with
// damaged files and duplicate names among them, and its group files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// Adds one helper to the shared fixture, from which the tests take their folders, the profile
// application and the prompts.
class TurbineLibraryTest : public ui::testing::CTurbineFolders {
 protected:
  // In library order, which follows the folder listing; tests that compare several names sort them
  // first.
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

  // Of the seven files written here three load: two installed ones and the user's "Same.wtp".
  // Three are refused, being cut off, empty or of a foreign root element, and the ".txt" is not
  // listed at all, though it holds a turbine.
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
  // The installed turbines take indices 0 and 1 in whatever order the folder lists them, so the
  // test asks only for the folder of the first; index 2 has to be the user's.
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
  // The model read from the file equals a freshly made one, so writing and reading lose nothing
  // that the comparison looks at.
  EXPECT_EQ(library.FindMatchingTurbine(MakeTurbine("B")), library.FindTurbineByName("B"));

  // A library that holds turbines loads nothing more, groups included.
  library.AddGroup("Unsaved");
  // Were the groups read again, the unsaved one would be gone and the count 0 instead of 1.
  library.Load();
  EXPECT_EQ(library.GetTurbines().size(), 3u);
  EXPECT_EQ(library.GetGroups().size(), 1u);
}

TEST_F(TurbineLibraryTest, AddTurbineWritesANewFileWithACopyCounterAndStampsTheDates) {
  WriteTurbine(User(), "Model X.wtp", "Model X");
  CTurbineLibrary library;
  library.Load();
  // The counter comes from the files on disk: "Model X.wtp" exists, the first case writes "(1)"
  // and the second then gets "(2)". The other cases have a slash in the name or a leading dot,
  // which would lead out of the folder or hide the file from the listing.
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
    // An ASSERT, since the index is a subscript next and -1 would read outside the vector.
    ASSERT_EQ(index, static_cast<std::int64_t>(library.GetTurbines().size()) - 1) << c.name;
    EXPECT_EQ(library.GetTurbines()[index].m_strFileName, c.fileName);
    EXPECT_EQ(library.GetTurbineFilePath(index), In(User(), c.fileName));
    EXPECT_TRUE(file_functions::FileExists(In(User(), c.fileName))) << c.fileName;
    // AddTurbine stamps the object passed in, not only the copy it stores.
    EXPECT_TRUE(turbine.m_dtCreated.IsValid());
    EXPECT_EQ(turbine.m_dtCreated, turbine.m_dtLastModified);
  }
  // Every written file reads back in the next library.
  CTurbineLibrary reloaded;
  reloaded.Load();
  // Six each: the one written at the start and the five added. A file name left with a leading dot
  // would be missing here.
  EXPECT_EQ(reloaded.GetTurbines().size(), library.GetTurbines().size());

  // A folder that cannot be made adds nothing.
  WriteText(In(m_data.GetPath(), "blocker"), "a file");
  // A plain file stands where the parent folder would have to be, so the user folder cannot be
  // made. The library loaded earlier follows the new setting, because it looks the folder up on
  // each call.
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
  // Doubled on purpose: a deletion takes one match from each group, so the second T2 has to
  // remain.
  group.AddEntry("T2.wtp", "User");
  group.AddEntry("T5.wtp", "Installed");  // another folder: not the same turbine
  group.AddEntry("T5.wtp", "User");
  group.AddEntry("T6.wtp", "User");
  // The name must exist, as -1 would turn into a huge index. Positions shift with each deletion,
  // so they are looked up afresh.
  const auto index = [&library](const char* szName) { return static_cast<std::size_t>(library.FindTurbineByName(szName)); };
  EXPECT_TRUE(library.DeleteTurbines({index("T5"), index("T2")}).empty());
  std::vector<std::string> names = Names(library);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"T0", "T1", "T3", "T4", "T6"}));
  // Of the five entries the first T2 and the user's T5 are gone; left are T2, the installed T5 and
  // T6, in that order.
  ASSERT_EQ(library.GetGroups()[0].m_group.GetEntryCount(), 3u);
  EXPECT_EQ(library.GetGroups()[0].m_group.GetEntryFileName(0), "T2.wtp");
  EXPECT_EQ(library.GetGroups()[0].m_group.GetEntryFolder(1), "Installed");
  EXPECT_EQ(library.GetGroups()[0].m_group.GetEntryFileName(2), "T6.wtp");
  EXPECT_FALSE(file_functions::FileExists(In(User(), "T2.wtp")));

  // A file that cannot be deleted keeps its turbine, in its group too.
  const std::size_t t6 = index("T6");
  const std::string path = library.GetTurbineFilePath(t6);
  // A missing file would count as deleted, so a folder with something in it takes its place:
  // RemoveFile fails on it and the path still exists.
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/inside");
  // T0 goes while T6 stays. The index returned is the place T6 had before T0 was erased, which is
  // why it equals t6.
  EXPECT_EQ(library.DeleteTurbines({index("T0"), t6}), (std::vector<std::size_t>{t6}));
  names = Names(library);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"T1", "T3", "T4", "T6"}));
  EXPECT_EQ(library.GetGroups()[0].m_group.FindEntry("T6.wtp", "User"), 2);
}

TEST_F(TurbineLibraryTest, GroupFilesRoundTripAndTheUnreadableAreLeftOut) {
  CTurbineLibrary library;
  // With no turbines in the folders a second Load would read the groups again and drop unsaved
  // ones, so the groups are added after it.
  library.Load();
  library.AddGroup("Site A");
  library.GetGroup(0).AddEntry("Model X.wtp", "Installed");
  // The leading blank belongs to the file name and has to survive writing and reading.
  library.GetGroup(0).AddEntry(" Leading.wtp", "User");
  library.AddGroup("Site A");  // a second of the same name gets its own file
  library.AddGroup("Empty");   // saved without entries, it loads again
  library.AddGroup("Wind/Solar: test");
  library.SaveGroups();
  EXPECT_EQ(library.GetGroups()[1].m_strFileName, "Site A (1).xml");
  // The slash and the colon each become "-", so the group is one file in the folder and not a
  // path.
  EXPECT_EQ(library.GetGroups()[3].m_strFileName, "Wind-Solar- test.xml");

  // Four files that must give no group: without a name, with a blank name, with a foreign root
  // element and broken off. The fifth loads, but keeps only "C.wtp", the one entry whose folder
  // key is neither absent nor empty.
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
  // Keyed by file name, because two groups are called "Site A" and the listing order is not relied
  // on. The pointers lead into the library's own vector, so it must not load or change its groups
  // while they are in use.
  std::map<std::string, const CTurbineGroup*> byFile;
  for (const auto& entry : reloaded.GetGroups()) {
    byFile[entry.m_strFileName] = &entry.m_group;
  }
  // The four saved groups and "NoDir.xml".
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
  // Blanks around a group's name do not count, but letter case does, unlike with turbine names.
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
  // Occupies the plain name, so that the rename has to find another one. Its text is no group, so
  // it does not turn up in the last count either.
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

  // One past the last group: the call has to leave the list as it is.
  library.DeleteGroup(library.GetGroups().size());
  EXPECT_EQ(library.GetGroups().size(), 3u);
  library.DeleteGroup(0);
  EXPECT_EQ(library.GetGroups().size(), 2u);
  EXPECT_FALSE(file_functions::FileExists(In(Groups(), "B (1).xml")));
  CTurbineLibrary reloaded;
  reloaded.Load();
  // The folder still holds "Unsaved.xml", "Renamed.xml" and the unreadable "B.xml", which makes
  // two groups.
  EXPECT_EQ(reloaded.GetGroups().size(), 2u);
}

// A file the reader refuses stays on disk as it was and is listed among
// the refused files with the key, the file, the field and the value; the
// window's one message names it; the readable files load.
TEST_F(TurbineLibraryTest, ARefusedFileIsListedWithItsReasonAndLeftUnchanged) {
  WriteTurbine(User(), "Sound.wtp", "Sound");
  // This file is well formed but has a rotor diameter the reader does not accept, while
  // "Broken.wtp" already fails as XML, so both kinds of refusal are covered.
  CTurbineProperties zero = MakeTurbine("Zero");
  zero.m_fRotorDiameter = 0.0f;
  WriteTurbine(User(), "Zero.wtp", zero);
  WriteText(In(Installed(), "Broken.wtp"), "<?xml version=\"1.0\"?><virarurar><wind_turbine_pr");
  const std::string zeroText = ReadText(In(User(), "Zero.wtp"));

  CTurbineLibrary library;
  library.Load();
  EXPECT_EQ(Names(library), std::vector<std::string>{"Sound"});
  ASSERT_EQ(library.GetRefusedFiles().size(), 2u);
  // The installed folder is read first, so its broken file is entry 0 and the user's file entry 1.
  const ui::SRefusedTurbineFile& refused = library.GetRefusedFiles()[1];
  EXPECT_EQ(refused.m_strPath, In(User(), "Zero.wtp"));
  EXPECT_STREQ(refused.m_reason.what(), "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE");
  EXPECT_EQ(ReadText(In(User(), "Zero.wtp")), zeroText) << "left as it was";
  EXPECT_EQ(library.GetRefusedFiles()[0].m_strPath, In(Installed(), "Broken.wtp"));

  const std::string text = ui::DescribeRefusedTurbineFiles(library);
  // Checks the layout too: the detail with field and value stands on the line right below the
  // file.
  EXPECT_NE(text.find("File: " + In(User(), "Zero.wtp") + "\n`Zero`: rotor diameter = 0"), std::string::npos) << text;
  EXPECT_NE(text.find("File: " + In(Installed(), "Broken.wtp")), std::string::npos) << text;
  // The same place for the first and the last occurrence means that the path appears once; a
  // detail that only repeats it is left out of the description.
  EXPECT_EQ(text.find(In(Installed(), "Broken.wtp")), text.rfind(In(Installed(), "Broken.wtp")))
      << "the damaged file named once: " << text;
  m_prompts.AnswerMessageBoxSaying("`Zero`: rotor diameter = 0", platform::EPromptAnswer::Ok);
  ui::ShowRefusedTurbineFiles(nullptr, library);
  EXPECT_EQ(m_prompts.GetQuestions().size(), 1u);
  ui::ShowRefusedTurbineFiles(nullptr, CTurbineLibrary());
  EXPECT_EQ(m_prompts.GetQuestions().size(), 1u) << "no message without refused files";
}

// Lines of the published table: speed and power, the header left out.
std::vector<std::pair<float, float>> ReadPublishedTable(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  std::vector<std::pair<float, float>> rows;
  while (std::getline(file, line)) {
    // A line without a comma, or with nothing before it, holds no speed.
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos || comma == 0) {
      continue;
    }
    // strtof stops at the comma: for "3.5,120" the first call yields 3.5 and the second, which
    // starts behind the comma, 120.
    rows.emplace_back(std::strtof(line.c_str(), nullptr), std::strtof(line.c_str() + comma + 1, nullptr));
  }
  return rows;
}

// Each shipped turbine is the published one: its curve the table at every
// listed speed (in the program exactly, in the installed file to the five
// significant digits the file format writes), its figures those it is
// published with, and its annual energy at a Weibull of A = 8 m/s, k = 2
// that of the table, integrated apart (each span of the table linearly
// interpolated, trapezoid rule at 2,000 steps a span, 8,760 hours).
TEST_F(TurbineLibraryTest, ShippedTurbinesAreThePublishedCurvesWithTheirLicence) {
  const char* data = std::getenv("AEOLYTE_TEST_DATA");
  const std::string folder = std::string(data != nullptr ? data : "testdata") + "/reference_turbines/";
  // In the order of MakeShippedTurbines, because the loop pairs the two lists by position; a new
  // turbine needs its row at the same place.
  const struct {
    const char* szKey;
    float rated, diameter, hub;
    double energyMWh;
  } cases[] = {
      {"IEA_Reference_3.4MW_130", 3370.0f, 130.0f, 110.0f, 12929.2},
      {"2020ATB_NREL_Reference_4MW_150", 4000.0f, 150.0f, 110.0f, 15319.7},
      {"2020ATB_NREL_Reference_5.5MW_175", 5500.0f, 175.0f, 120.0f, 20948.6},
      {"2020ATB_NREL_Reference_7MW_200", 7000.0f, 200.0f, 175.0f, 26982.4},
      {"NREL_Reference_5MW_126", 5000.0f, 126.0f, 90.0f, 15113.4},
      {"IEA_Reference_10MW_198", 10000.0f, 198.0f, 119.0f, 36481.5},
      {"DTU_Reference_v1_10MW_178", 10000.0f, 178.3f, 119.0f, 31650.7},
      {"2020ATB_NREL_Reference_12MW_214", 12000.0f, 214.0f, 136.0f, 38280.0},
      {"IEA_Reference_15MW_240", 15000.0f, 240.0f, 150.0f, 50646.6},
      {"2020ATB_NREL_Reference_18MW_263", 18000.0f, 263.0f, 156.0f, 57616.7},
  };
  const std::vector<CTurbineProperties> shipped = ui::MakeShippedTurbines();
  ASSERT_EQ(shipped.size(), std::size(cases));
  EXPECT_EQ(ui::InstallShippedTurbines(), std::size(cases));
  CTurbineLibrary library;
  library.Load();
  EXPECT_TRUE(library.GetRefusedFiles().empty());
  // The energy function is given the mean speed, not the scale A. For a Weibull distribution that
  // is A times gamma(1 + 1/k), here 8 x 0.8862 = 7.09 m/s.
  const double meanSpeed = 8.0 * std::tgamma(1.5);
  for (std::size_t n = 0; n < shipped.size(); ++n) {
    const auto& c = cases[n];
    SCOPED_TRACE(c.szKey);
    const CTurbineProperties& made = shipped[n];
    // Found by name, since the library follows the folder listing and not the order of the shipped
    // list.
    const int index = library.FindTurbineByName(made.m_strDescription);
    ASSERT_GE(index, 0);
    const CTurbineProperties& installed = library.GetTurbines()[static_cast<std::size_t>(index)].m_properties;
    // Exact comparisons work here because no figure has more than five significant digits, so the
    // file keeps each one whole, such as 178.3.
    EXPECT_EQ(installed.m_fRatedPower, c.rated);
    EXPECT_EQ(installed.m_fRotorDiameter, c.diameter);
    EXPECT_EQ(installed.m_afHubHeights, std::vector<float>{c.hub});
    EXPECT_NE(installed.m_strNotes.find(std::string("file ") + c.szKey), std::string::npos);
    EXPECT_NE(installed.m_strNotes.find("BSD 3-Clause"), std::string::npos);
    const std::vector<std::pair<float, float>> table = ReadPublishedTable(folder + c.szKey + ".csv");
    ASSERT_EQ(installed.m_aPowerCurves.size(), 1u);
    const aeolyx_engine_lib::CTurbinePowerCurve& curve = installed.m_aPowerCurves[0];
    EXPECT_EQ(curve.GetAirDensity(), 1.225f);
    ASSERT_EQ(curve.GetWindSpeeds().size(), table.size());
    ASSERT_EQ(made.m_aPowerCurves[0].GetWindSpeeds().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(made.m_aPowerCurves[0].GetWindSpeeds()[i], table[i].first) << i;
      EXPECT_EQ(made.m_aPowerCurves[0].GetPowerOutputs()[i], table[i].second) << i;
      // Rounding to five digits is off by at most half a unit in the fifth, which is 5e-5 of the
      // value at worst: for 3370 the margin is 0.1685. A zero has to come back as zero.
      EXPECT_NEAR(curve.GetWindSpeeds()[i], table[i].first, 5e-5 * table[i].first) << i;
      EXPECT_NEAR(curve.GetPowerOutputs()[i], table[i].second, 5e-5 * table[i].second) << i;
    }
    const double energyMWh =
        installed.GetAnnualEnergyFromWeibull(static_cast<float>(meanSpeed), 2.0f, 1.225f) / 1000.0;
    // Half a percent leaves room for a different way of integrating: about 253 MWh on the 50646.6
    // of the 15 MW turbine.
    EXPECT_NEAR(energyMWh, c.energyMWh, 0.005 * c.energyMWh);
  }
  // The loop above takes the names from the program itself; these two are spelled out, so a
  // changed name is noticed.
  for (const char* szName : {"IEA Wind 15 MW offshore reference (IEA-15-240-RWT)", "NREL 5 MW reference"}) {
    EXPECT_GE(library.FindTurbineByName(szName), 0) << szName;
  }
  // The licence has to lie beside the turbines word for word; as a ".txt" it is not taken for one
  // of them.
  EXPECT_EQ(ReadText(In(Installed(), "LICENSE-NREL-turbine-models.txt")), ReadText(folder + "LICENSE.txt"));
}

// Installed once: a shipped turbine the user deletes stays deleted, one the
// user changes stays changed; the modelled curves of earlier versions give
// way to the published ones unless the user changed them.
TEST_F(TurbineLibraryTest, ADeletedShippedTurbineStaysDeletedAndAnEditedOneStays) {
  // The three files are an old curve under a name no shipped turbine has now, one that the user
  // changed, and one that shares its name with a published turbine.
  CTurbineProperties modelled = MakeTurbine("IEA 3.4 MW reference (IEA-3.4-130-RWT)");
  modelled.m_strSourceText = "Modelled from the published rated power, rotor diameter and speeds";
  WriteTurbine(Installed(), "IEA 3.4 MW reference (IEA-3.4-130-RWT).wtp", modelled);
  CTurbineProperties changed = MakeTurbine("IEA 15 MW reference (IEA-15-240-RWT)");
  changed.m_strSourceText = modelled.m_strSourceText;
  // This date marks the file as changed by the user; ReplaceTurbine stamps it on an edit in the
  // same way.
  changed.m_dtLastModified = aeolyx_engine_lib::SDateTime::Now();
  WriteTurbine(Installed(), "IEA 15 MW reference (IEA-15-240-RWT).wtp", changed);
  CTurbineProperties nrelModelled = MakeTurbine("NREL 5 MW reference");
  nrelModelled.m_strSourceText = modelled.m_strSourceText;
  WriteTurbine(Installed(), "NREL 5 MW reference.wtp", nrelModelled);

  // All ten are written: the modelled file that has the name of a published turbine does not count
  // as already installed.
  EXPECT_EQ(ui::InstallShippedTurbines(), 10u);
  EXPECT_FALSE(file_functions::FileExists(In(Installed(), "IEA 3.4 MW reference (IEA-3.4-130-RWT).wtp")));
  EXPECT_TRUE(file_functions::FileExists(In(Installed(), "IEA 15 MW reference (IEA-15-240-RWT).wtp")))
      << "changed by the user";
  EXPECT_EQ(ui::InstallShippedTurbines(), 0u) << "already there";

  CTurbineLibrary library;
  library.Load();
  const int nrel = library.FindTurbineByName("NREL 5 MW reference");
  ASSERT_GE(nrel, 0);
  EXPECT_NE(library.GetTurbines()[static_cast<std::size_t>(nrel)].m_properties.m_strNotes.find("published table"),
            std::string::npos)
      << "the published curve replaced the modelled one of the same name";
  const int iea = library.FindTurbineByName("IEA Wind 10 MW offshore reference (IEA-10.0-198-RWT)");
  ASSERT_GE(iea, 0);
  CTurbineProperties edited = library.GetTurbines()[static_cast<std::size_t>(iea)].m_properties;
  edited.m_strNotes = "my own notes";
  // Comes before the deletion, which could move the turbine away from the index in iea.
  ASSERT_TRUE(library.ReplaceTurbine(static_cast<std::size_t>(iea), edited));
  EXPECT_TRUE(library.DeleteTurbines({static_cast<std::size_t>(nrel)}).empty());

  // DeleteTurbines remembered the file name because the turbine's folder key was "Installed", and
  // that holds it back here.
  EXPECT_EQ(ui::InstallShippedTurbines(), 0u) << "the deleted one is not installed again";
  CTurbineLibrary next;
  next.Load();
  EXPECT_EQ(next.FindTurbineByName("NREL 5 MW reference"), -1);
  const int kept = next.FindTurbineByName("IEA Wind 10 MW offshore reference (IEA-10.0-198-RWT)");
  ASSERT_GE(kept, 0);
  EXPECT_EQ(next.GetTurbines()[static_cast<std::size_t>(kept)].m_properties.m_strNotes, "my own notes");
}

}  // namespace
