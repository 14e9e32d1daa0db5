/*
 * Tests a flag through its whole life: construction, copying and reset, XML and binary storage,
 * flag files of the current and older form, comparison, and the built-in default set. Most tests
 * start from the flag MakeFlag builds, and the XML tests pass it through SaveXml and LoadXml,
 * which open and close the element around the flag's own save and load. The two storage forms fail
 * differently: a bad XML flag ends up with an empty ID and no exception, while a binary record
 * with an unsupported leading number throws. Callers of the XML form therefore have to check the
 * ID.
 */
#include "engine/vocabulary/flags/flag.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <sstream>

#include <fstream>
#include <utility>

#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "engine/vocabulary/flags/default_flags.h"
#include "engine/vocabulary/flags/legacy_flag.h"
#include "platform/files.h"

namespace {

using namespace aeolyx_engine_lib;

// The colour keeps red in its lowest byte: 0x119FFF is red 0xFF (255), green 0x9F (159) and blue
// 0x11 (17). The database ID and source path are set afterwards because the constructor call does
// not take them.
CFlag MakeFlag() {
  CFlag flag("Icing", 0x119FFF, true, false, "Sensor icing.");
  flag.m_sDatabaseID = "17";
  flag.m_sSourcePath = "/flags/icing.xml";
  return flag;
}

std::string SaveXml(const CFlag& flag) {
  std::stringstream stream;
  {
    // The inner block matters: cereal writes the XML document out when the archive is destroyed,
    // so the stream is incomplete until then. Indenting is off so that the tests can search for
    // one unbroken string.
    cereal::XMLOutputArchive ar(stream, cereal::XMLOutputArchive::Options().indent(false));
    // Calling save directly bypasses the node handling that cereal does for ar(value), so the
    // element is named, opened and closed by hand.
    ar.setNextName(flag.GetElementName());
    ar.startNode();
    flag.save(ar);
    ar.finishNode();
  }
  return stream.str();
}

void LoadXml(const std::string& element, const std::string& content, CFlag& flag) {
  std::stringstream stream("<?xml version=\"1.0\"?><virarurar><" + element + ">" + content + "</" + element +
                           "></virarurar>");
  cereal::XMLInputArchive ar(stream);
  // cereal keeps only the pointer to the name, so the string must live until startNode has looked
  // it up; the caller's element does.
  ar.setNextName(element.c_str());
  ar.startNode();
  flag.load(ar);
  // Reached after a bad flag too, since load returns instead of throwing, which the failure tests
  // depend on.
  ar.finishNode();
}

TEST(Flag, ConstructionCopyAndReset) {
  const CFlag blank;
  EXPECT_TRUE(blank.m_bDisplayInTimeSeriesGraphs);
  EXPECT_FALSE(blank.m_bIncludeInCalculations);
  EXPECT_EQ(blank.m_iColor, 0u);
  EXPECT_STREQ(blank.GetElementName(), "FlagProperties");

  const CFlag source = MakeFlag();
  const CFlag copy(source);
  EXPECT_EQ(copy.m_sFlagID, "Icing");
  EXPECT_EQ(copy.m_sDescription, "Sensor icing.");
  EXPECT_EQ(copy.m_iColor, 0x119FFFu);
  EXPECT_EQ(copy.m_sDatabaseID, "17");
  EXPECT_EQ(copy.m_sSourcePath, "/flags/icing.xml");
  EXPECT_TRUE(copy == source);

  CFlag other = source;
  other.m_sSourcePath = "elsewhere";
  EXPECT_TRUE(other == source);  // the source path does not count
  other.m_sDatabaseID.clear();
  EXPECT_FALSE(other == source);

  CFlag reset = source;
  // MakeFlag's switches already equal the defaults, so both are flipped first. Otherwise the
  // checks below would pass even if Reset left the switches alone.
  reset.m_bDisplayInTimeSeriesGraphs = false;
  reset.m_bIncludeInCalculations = true;
  reset.Reset();
  EXPECT_EQ(reset.m_sFlagID, "");
  EXPECT_EQ(reset.m_sDatabaseID, "");
  EXPECT_EQ(reset.m_sSourcePath, "");
  EXPECT_EQ(reset.m_iColor, 0u);
  EXPECT_TRUE(reset.m_bDisplayInTimeSeriesGraphs);
  EXPECT_FALSE(reset.m_bIncludeInCalculations);
  EXPECT_EQ(reset.m_sDescription, "Sensor icing.");  // kept

  // The argument is a reference to a member of the same flag, and two lines on to the ID itself.
  // Clearing the ID before copying the argument would lose the text in the second call.
  reset.SetFlagID(reset.m_sDescription);
  EXPECT_EQ(reset.m_sFlagID, "Sensor icing.");
  reset.SetFlagID(reset.m_sFlagID);
  EXPECT_EQ(reset.m_sFlagID, "Sensor icing.");
  reset = reset;
  EXPECT_EQ(reset.m_sFlagID, "Sensor icing.");
}

TEST(Flag, XmlForm) {
  const CFlag flag = MakeFlag();
  // A search rather than a comparison, because the declaration and root element surround the flag.
  // The match spans the whole element, so it also shows that neither the database ID nor the
  // source path is written. The colour is stored in decimal: 0x119FFF is 1155071.
  EXPECT_NE(SaveXml(flag).find("<FlagProperties><flag_id>Icing</flag_id><flag_description>Sensor icing."
                               "</flag_description><flag_color>1155071</flag_color>"
                               "<display_in_time_series_graphs>true</display_in_time_series_graphs>"
                               "<include_in_calculations>false</include_in_calculations></FlagProperties>"),
            std::string::npos)
      << SaveXml(flag);

  CFlag read;
  // Given a value first, so that keeping it can be told apart from clearing it when the element is
  // absent.
  read.m_sDescription = "old";
  // The switches are read as words in any case here, "No" and "YES", although saving writes "true"
  // and "false".
  LoadXml("FlagProperties",
          "<flag_id>Bad</flag_id><flag_color>0</flag_color><display_in_time_series_graphs>No"
          "</display_in_time_series_graphs><include_in_calculations>YES</include_in_calculations>",
          read);
  EXPECT_EQ(read.m_sFlagID, "Bad");
  EXPECT_EQ(read.m_sDescription, "old");  // no description: kept
  EXPECT_EQ(read.m_iColor, 0u);
  EXPECT_FALSE(read.m_bDisplayInTimeSeriesGraphs);
  EXPECT_TRUE(read.m_bIncludeInCalculations);

  // Another element name is read as the current form when it has the switch.
  CFlag other;
  LoadXml("flag",
          "<flag_id>X</flag_id><flag_description>d</flag_description><flag_color>255</flag_color>"
          "<display_in_time_series_graphs>true</display_in_time_series_graphs>"
          "<include_in_calculations>false</include_in_calculations>",
          other);
  EXPECT_EQ(other.m_sFlagID, "X");
  EXPECT_EQ(other.m_sDescription, "d");
  EXPECT_EQ(other.m_iColor, 255u);
}

TEST(Flag, XmlFailuresLeaveAnEmptyID) {
  // Starts with the ID "Icing", so an empty ID afterwards means the failed load cleared it rather
  // than never setting it.
  CFlag flag = MakeFlag();
  LoadXml("FlagProperties", "<flag_id>Y</flag_id><flag_color>red</flag_color>", flag);
  EXPECT_EQ(flag.m_sFlagID, "");
  flag = MakeFlag();
  LoadXml("flag_properties", "<name>Y</name>", flag);  // the older form
  EXPECT_EQ(flag.m_sFlagID, "");
}

// The bad colour fails inside its element; the list must read on from the
// next flag, not from inside the failed one.
TEST(Flag, ABadFlagInAListLeavesTheFlagsAfterIt) {
  std::stringstream stream(
      "<?xml version=\"1.0\"?><virarurar><flags size=\"dynamic\">"
      "<FlagProperties><flag_id>A</flag_id><flag_color>1</flag_color>"
      "<display_in_time_series_graphs>true</display_in_time_series_graphs>"
      "<include_in_calculations>true</include_in_calculations></FlagProperties>"
      "<FlagProperties><flag_id>B</flag_id><flag_color>q1</flag_color></FlagProperties>"
      "<FlagProperties><flag_id>C</flag_id><flag_color>3</flag_color>"
      "<display_in_time_series_graphs>false</display_in_time_series_graphs>"
      "<include_in_calculations>true</include_in_calculations></FlagProperties>"
      "</flags></virarurar>");
  cereal::XMLInputArchive ar(stream);
  std::vector<CFlag> flags;
  utilities::LoadXmlList(ar, "flags", flags);
  // The failed flag keeps its place with an empty ID, so the list has three entries, not two, and
  // positions still match the file. Code that uses such a list has to skip the entries without an
  // ID.
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_EQ(flags[0].m_sFlagID, "A");
  EXPECT_EQ(flags[1].m_sFlagID, "");
  EXPECT_EQ(flags[2].m_sFlagID, "C");
  EXPECT_EQ(flags[2].m_iColor, 3u);
}

TEST(Flag, BinaryForm) {
  const CFlag written = MakeFlag();
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    written.save(ar);
  }
  // The layout in bytes, 42 in all: a two-byte number in front, an 8-byte length and the 5
  // characters of "Icing", an 8-byte length and the 13 of "Sensor icing.", 4 for the colour and 1
  // for each switch. Any change to what is saved shows up in this sum.
  EXPECT_EQ(stream.str().size(), 2u + 8 + 5 + 8 + 13 + 4 + 1 + 1);
  CFlag read;
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_EQ(read.m_sFlagID, "Icing");
  EXPECT_EQ(read.m_sDescription, "Sensor icing.");
  EXPECT_EQ(read.m_iColor, 0x119FFFu);
  EXPECT_EQ(read.m_sDatabaseID, "");  // not stored

  // The explicit length of 2 keeps the zero byte, which would otherwise end the string. The stream
  // holds nothing else, so the loader has just these two bytes to go by.
  std::stringstream newer(std::string("\x03\0", 2));
  cereal::BinaryInputArchive ar(newer);
  EXPECT_THROW(read.load(ar), callbacks::general_exception);
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a test reads it.
void WriteFile(const std::string& path, const std::string& content) { std::ofstream(path) << content; }

TEST(Flag, FlagFiles) {
  const file_functions::CTemporaryFolder folder("aeolyte_flags_");
  const std::string current = folder.GetPath() + "/current.xml";
  const std::string older = folder.GetPath() + "/older.xml";
  const std::string damaged = folder.GetPath() + "/damaged.xml";
  const std::string noID = folder.GetPath() + "/no_id.xml";
  WriteFile(current,
            "<?xml version=\"1.0\"?><virarurar><FlagProperties><flag_id>Icing</flag_id><flag_color>255</flag_color>"
            "<display_in_time_series_graphs>true</display_in_time_series_graphs>"
            "<include_in_calculations>false</include_in_calculations></FlagProperties></virarurar>");
  // Differs from the current form in more than the element name: the ID is a number, the name
  // stands apart, and the first switch's element ends in "graph", not "graphs".
  WriteFile(older,
            "<?xml version=\"1.0\"?><virarurar><flag_properties><flag_id>7</flag_id><flag_name>Old icing</flag_name>"
            "<flag_description>From before</flag_description><flag_color>65280</flag_color>"
            "<display_in_time_series_graph>1</display_in_time_series_graph>"
            "<include_in_calculations>YES</include_in_calculations></flag_properties></virarurar>");
  // Cut off in the middle of the ID, so the XML itself can't be parsed.
  WriteFile(damaged, "<?xml version=\"1.0\"?><virarurar><FlagProperties><flag_id>Ici");
  WriteFile(noID,
            "<?xml version=\"1.0\"?><virarurar><FlagProperties><flag_id></flag_id><flag_color>1</flag_color>"
            "<display_in_time_series_graphs>true</display_in_time_series_graphs>"
            "<include_in_calculations>false</include_in_calculations></FlagProperties></virarurar>");

  CFlag flag;
  EXPECT_TRUE(flag.LoadFromFile(current));
  EXPECT_EQ(flag.m_sFlagID, "Icing");
  EXPECT_EQ(flag.m_iColor, 255u);
  EXPECT_EQ(flag.m_sSourcePath, current);

  // The older form only through the import.
  flag.Reset();
  EXPECT_FALSE(flag.LoadFromFile(older));
  EXPECT_TRUE(flag.ImportFromFile(older));
  // The ID comes from flag_name; the number 7 in flag_id does not become the flag's ID.
  EXPECT_EQ(flag.m_sFlagID, "Old icing");
  EXPECT_EQ(flag.m_sDescription, "From before");
  EXPECT_EQ(flag.m_iColor, 65280u);
  EXPECT_TRUE(flag.m_bDisplayInTimeSeriesGraphs);
  EXPECT_TRUE(flag.m_bIncludeInCalculations);
  EXPECT_EQ(flag.m_sSourcePath, older);

  // A damaged file, a flag without an ID and a missing file are refused
  // without an exception, so that a folder of flag files reads on.
  std::vector<CFlag> library;
  // The listing gives bare file names, so the folder is put in front again. One flag object serves
  // every file and is reset first, so that no ID or path from the file before lingers.
  for (const std::string& name : platform::ListMatchingFiles(folder.GetPath(), "*.xml")) {
    flag.Reset();
    if (flag.ImportFromFile(folder.GetPath() + "/" + name)) {
      library.push_back(flag);
    }
  }
  // Four files are tried and two are kept, current.xml and older.xml.
  EXPECT_EQ(library.size(), 2u);
  EXPECT_FALSE(flag.LoadFromFile(damaged));
  EXPECT_FALSE(flag.ImportFromFile(noID));
  EXPECT_FALSE(flag.LoadFromFile(folder.GetPath() + "/missing.xml"));
}

// An older record's name becomes an identifier: what no ID may hold goes.
TEST(Flag, OlderRecordNamesAreCleanedIntoIDs) {
  // Blanks, underscores and dots go from the ends, and so do hyphens when other text remains.
  // Control characters are dropped without a space in their place, so the tab case joins its two
  // words. A single byte that is not valid UTF-8 empties the whole name, whereas the valid
  // two-byte letter in the last case stays.
  const std::pair<const char*, const char*> cases[] = {
      {"  _Icing_.", "Icing"},
      {"***", ""},
      {"Bad data--", "Bad data"},
      {"---", "---"},  // nothing but hyphens stays
      {"Tower\tshading\x01", "Towershading"},
      {"=Ice\xFF", ""},  // not UTF-8
      {"Gel\xC3\xA9", "Gel\xC3\xA9"},
  };
  for (const auto& [name, id] : cases) {
    LegacyFileOpen::SLegacyFlag older;
    older.m_sName = name;
    older.m_sDescription = "d";
    older.m_iColor = 0xFF;
    // The display switch is left at its default of 0, so the two switches differ and swapping them
    // in the conversion would be noticed.
    older.m_bIncludeInCalculations = 1;
    const CFlag flag = FlagFromLegacyFlag(older);
    EXPECT_EQ(flag.m_sFlagID, id) << name;
    EXPECT_EQ(flag.m_sDescription, "d");
    EXPECT_EQ(flag.m_iColor, 0xFFu);
    EXPECT_FALSE(flag.m_bDisplayInTimeSeriesGraphs);
    EXPECT_TRUE(flag.m_bIncludeInCalculations);
  }
}

TEST(Flag, Discrepancies) {
  const CFlag mine = MakeFlag();
  CDiscrepancyList list;
  mine.FindDiscrepancies(mine, list);
  EXPECT_TRUE(list.GetDiscrepancies().empty());

  CFlag other = mine;
  // Four fields are changed but three differences are expected, because the ID serves to name the
  // object, not as a property to compare.
  other.m_sFlagID = "Another ID";  // not compared
  other.m_iColor = 0;
  other.m_bIncludeInCalculations = true;
  other.m_sDatabaseID = "18";
  mine.FindDiscrepancies(other, list);
  const std::vector<CDiscrepancy>& found = list.GetDiscrepancies();
  ASSERT_EQ(found.size(), 3u);
  // The order is fixed by the comparison, not by the order of the changes above, and the checks by
  // index rely on it.
  EXPECT_EQ(found[0].m_sProperty, "Color");
  EXPECT_EQ(found[1].m_sProperty, "Include in calculations");
  EXPECT_EQ(found[2].m_sProperty, "Database ID");
  // The left side is the flag the method is called on, the right side its argument.
  EXPECT_EQ(found[2].m_sLHS, "17");
  EXPECT_EQ(found[2].m_sRHS, "18");
  for (const CDiscrepancy& discrepancy : found) {
    EXPECT_EQ(discrepancy.m_eKind, 5);
    // The object is named after the flag the method is called on, so it reads "Icing" and not
    // "Another ID".
    EXPECT_EQ(discrepancy.m_sObject, "Icing");
  }
  EXPECT_EQ(found[0].m_eState, 100);
  EXPECT_EQ(found[2].m_eState, 10);
}

TEST(DefaultFlags, TheFiveFlagsAndTheSpecialPurposeCopies) {
  const std::vector<CFlag>& flags = GetDefaultFlagSet();
  ASSERT_EQ(flags.size(), 5u);
  // The order is part of what is tested: the colours and the special-purpose flags below are
  // checked by index.
  const char* ids[] = {"Icing", "Tower shading", "Invalid", "Synthesized", "Low quality"};
  for (std::size_t i = 0; i < flags.size(); ++i) {
    EXPECT_EQ(flags[i].m_sFlagID, ids[i]);
    EXPECT_EQ(flags[i].m_sDatabaseID, "");
    // All but "Invalid" are displayed in graphs, and "Synthesized" alone is included in
    // calculations.
    EXPECT_EQ(flags[i].m_bDisplayInTimeSeriesGraphs, i != 2) << ids[i];
    EXPECT_EQ(flags[i].m_bIncludeInCalculations, i == 3) << ids[i];
  }
  EXPECT_EQ(flags[0].m_iColor, utilities::MakeColor(255, 159, 17));  // orange
  EXPECT_EQ(flags[1].m_iColor, utilities::MakeColor(255, 15, 111));
  EXPECT_EQ(flags[2].m_iColor, utilities::MakeColor(224, 218, 197));
  EXPECT_EQ(flags[3].m_iColor, utilities::MakeColor(186, 220, 163));
  EXPECT_EQ(flags[4].m_iColor, utilities::MakeColor(253, 229, 130));
  EXPECT_EQ(flags[4].m_sDescription,
            "Use this flag to identify data elements whose associated quality indicator falls outside the acceptable "
            "range.");

  EXPECT_TRUE(GetDefaultTowerShadingFlag() == flags[1]);
  EXPECT_TRUE(GetDefaultInvalidDataFlag() == flags[2]);
  EXPECT_TRUE(GetDefaultSynthesizedDataFlag() == flags[3]);
  // Compares addresses, not contents: the lookup points into the shared default set, which must
  // therefore be one lasting object rather than a new vector for each call. Case is ignored, but
  // blanks are not trimmed, so "Icing " finds nothing.
  EXPECT_EQ(FindDefaultFlag("icing"), &flags[0]);
  EXPECT_EQ(FindDefaultFlag("LOW QUALITY"), &flags[4]);
  EXPECT_EQ(FindDefaultFlag("Icing "), nullptr);
  EXPECT_EQ(GetSpecialPurposeFlagFileName(), "SpecialPurposeFlagsV5.xml");
  // The star also admits names with extra text after "V5", such as "SpecialPurposeFlagsV5-2.xml",
  // as well as the plain file name.
  EXPECT_EQ(GetSpecialPurposeFlagFilePattern(), "SpecialPurposeFlagsV5*.xml");
}

}  // namespace
