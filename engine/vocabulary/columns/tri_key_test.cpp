/*
 * Pins down the stored forms and texts of the column key byte for byte or character for character,
 * then its ordering and the list helpers. Saving and loading are tried both as round trips and on
 * hand-written input, because a round trip alone would not notice a format that changed on both
 * sides. Targets of a load or parse often start with filler texts such as x, y, z, so that a
 * member wrongly kept or wrongly overwritten becomes visible.
 */
#include "engine/vocabulary/columns/tri_key.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <set>
#include <sstream>
#include <utility>

#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/columns/hash_accumulator.h"

namespace aeolyx_engine_lib {
namespace {

// Wraps a body in the same root element that the output archive writes, as the expected text in
// XmlFormWritesOnlyWhatIsThere shows.
std::string Xml(const std::string& body) {
  return "<?xml version=\"1.0\"?><virarurar>" + body + "</virarurar>";
}

// The element is opened and closed by hand, since save writes only the members of the key. The
// inner block matters: the archive completes the document when it is destroyed, so the stream may
// be read only after that.
std::string SaveXml(const TriKey& key) {
  std::stringstream stream;
  {
    cereal::XMLOutputArchive ar(stream, cereal::XMLOutputArchive::Options().indent(false));
    ar.setNextName(key.GetElementName());
    ar.startNode();
    key.save(ar);
    ar.finishNode();
  }
  return stream.str();
}

// The key comes in by value as the state before the load, which lets a caller see what an
// incomplete element leaves alone.
TriKey LoadXml(const std::string& document, TriKey key) {
  std::istringstream stream(document);
  cereal::XMLInputArchive ar(stream);
  ar.setNextName("column_key");
  ar.startNode();
  key.load(ar);
  ar.finishNode();
  return key;
}

TEST(TriKey, BinaryFormHoldsAllThreeTexts) {
  const TriKey key("D7", "", "S80");
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    key.save(ar);
  }
  // Two bytes of schema, then each text behind an eight-byte length with the low byte first: 31
  // bytes in all. The length is passed explicitly because the literal holds zeros, at the first of
  // which a plain conversion would stop. The empty revision still takes its eight length bytes.
  EXPECT_EQ(stream.str(), std::string("\0\0" "\x02\0\0\0\0\0\0\0" "D7" "\0\0\0\0\0\0\0\0" "\x03\0\0\0\0\0\0\0" "S80",
                                      2 + 8 + 2 + 8 + 8 + 3));
  // The "y" must give way to the empty revision: unlike XML and JSON, the binary form does reset
  // it.
  TriKey read("x", "y", "z");
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_EQ(read, key);

  // Schema 1 with nothing after it, so the error has to come from the schema check, before any
  // text is read.
  std::stringstream newer(std::string("\x01\0", 2));
  cereal::BinaryInputArchive ar(newer);
  try {
    read.load(ar);
    // Reached only when load does not throw; without it the test would pass in that case.
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_EQ(e.GetDetail(), "The 'trikey' class had an archive schema too recent for this version of Aeolyte");
  }
}

TEST(TriKey, ComparesFieldByFieldAndMovesOut) {
  const TriKey current("D7", "", "S80");
  const TriKey revised("D7", "R12", "S80");
  EXPECT_NE(current, revised);
  EXPECT_LT(current, revised);
  // The dataset decides, however large the later fields are.
  EXPECT_LT(TriKey("A", "Z", "Z"), TriKey("B", "", ""));
  EXPECT_LT(TriKey("D", "", "S8"), TriKey("D", "", "S80"));
  // The byte C3 is 195 and 'a' is 97; as signed characters C3 would be negative and sort first.
  EXPECT_LT(TriKey("D", "", "a"), TriKey("D", "", "\xC3\xA9"));  // bytes compare unsigned

  TriKey source = revised;
  TriKey target;
  target = std::move(source);
  EXPECT_EQ(target, revised);
  // A moved-out key equals a default one and can go on being used, as the swap below does.
  EXPECT_EQ(source, TriKey());  // NOLINT(bugprone-use-after-move)
  swap(target, source);
  EXPECT_EQ(source, revised);

  CHashAccumulator a;
  CHashAccumulator b;
  a.Add(current);
  b.Add(TriKey("D7", "", "S80"));
  EXPECT_EQ(a.GetValue(), b.GetValue());
  CHashAccumulator reordered;
  // Adding a key is not the same as adding its three texts in the order dataset, revision, column.
  // Code that compares accumulated values must feed them the same way on both sides.
  reordered.AddText("D7");
  reordered.AddText("");
  reordered.AddText("S80");
  EXPECT_NE(reordered.GetValue(), a.GetValue());
}

TEST(TriKey, Texts) {
  EXPECT_EQ(TriKey("D7", "", "S80").ToString(), "D7~S80");
  EXPECT_EQ(TriKey("D7", "R12", "S80").ToString(), "D7~R12~S80");
  EXPECT_EQ(TriKey("", "", "S80").ToString(), "~S80");
  std::ostringstream stream;
  stream << TriKey("D7", "", "S80") << ' ' << TriKey("D7", "R12", "S80") << ' ' << TriKey("", "", "S80");
  EXPECT_EQ(stream.str(), "D7:S80 D7:R12:S80 <empty>:S80");

  const std::vector<TriKey> keys{TriKey("D7", "", "S80"), TriKey("D7", "", "D78")};
  EXPECT_EQ(TriKeysToString(keys, true), "{ D7:S80 ,D7:D78 }");
  // The blank after the opening brace stays even when a line break follows.
  EXPECT_EQ(TriKeysToString(keys, false), "{ \n    D7:S80\n    D7:D78\n}");
  EXPECT_EQ(TriKeysToString({}, true), "{ }");
  EXPECT_EQ(TriKeysToString({}, false), "{ \n}");
}

// The form that names every part is written; the older one, which left the
// current revision out, is still read.
TEST(TriKey, TextFormNamesEveryPartAndReadsTheOlderForm) {
  EXPECT_EQ(TriKeyToText(TriKey("D7", "", "S80")), "D7:<current>:S80");
  EXPECT_EQ(TriKeyToText(TriKey("D7", "R12", "S80")), "D7:R12:S80");
  EXPECT_EQ(TriKeyToText(TriKey("", "", "S80")), "<empty>:<current>:S80");
  // The second key joins the hard cases: no dataset, a revision, and a column ID with a colon and
  // blanks.
  const std::vector<TriKey> keys{TriKey("D7", "", "S80"), TriKey("", "R1", "Wind: 80 m")};
  EXPECT_EQ(TriKeysToText(keys), "{ D7:<current>:S80 ,<empty>:R1:Wind: 80 m }");
  EXPECT_EQ(TriKeysToText({}), "{ }");

  const std::pair<const char*, TriKey> cases[] = {
      {"D7:<current>:S80", TriKey("D7", "", "S80")},
      {"D7:<current>:Wind: 80 m", TriKey("D7", "", "Wind: 80 m")},
      {"<empty>:<current>:S80", TriKey("", "", "S80")},
      {"D7:R12:S80", TriKey("D7", "R12", "S80")},
      {"D7:S80", TriKey("D7", "", "S80")},  // the older form
      {"<empty>:S80", TriKey("", "", "S80")},
  };
  for (const auto& [text, expected] : cases) {
    // Filler texts show that forms without a revision clear the old one instead of keeping "y".
    TriKey read("x", "y", "z");
    EXPECT_TRUE(TriKeyFromText(text, read)) << text;
    EXPECT_EQ(read, expected) << text;
  }
  TriKey untouched("x", "y", "z");
  // Without a colon there is no dataset part, so the text is refused.
  EXPECT_FALSE(TriKeyFromText("S80", untouched));
  EXPECT_EQ(untouched, TriKey("x", "y", "z"));

  std::vector<TriKey> read;
  EXPECT_TRUE(TriKeysFromText(TriKeysToText(keys), read));
  EXPECT_EQ(read, keys);
  EXPECT_TRUE(TriKeysFromText("{ D7:S80 ,D7:D78 }", read));  // the older form
  EXPECT_EQ(read, (std::vector<TriKey>{TriKey("D7", "", "S80"), TriKey("D7", "", "D78")}));
  EXPECT_TRUE(TriKeysFromText("{ }", read));
  EXPECT_TRUE(read.empty());
  read = keys;
  // The first key is good and the second has no colon; the list must not have taken the first one.
  EXPECT_FALSE(TriKeysFromText("{ D7:S80 ,S9 }", read));
  EXPECT_FALSE(TriKeysFromText("D7:S80", read));
  // Still the value from before both refused texts.
  EXPECT_EQ(read, keys);
}

TEST(TriKey, XmlFormWritesOnlyWhatIsThere) {
  EXPECT_EQ(SaveXml(TriKey("D7", "", "S80")),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><virarurar><column_key><dataset_id>D7</dataset_id>"
            "<column_id>S80</column_id></column_key></virarurar>");
  // An empty dataset ID is written as an empty element, whereas an empty revision ID is left out.
  EXPECT_NE(SaveXml(TriKey("", "R1", "S80")).find("<dataset_id></dataset_id><revision_id>R1</revision_id>"),
            std::string::npos);
  // Without a column ID the element stays empty, although dataset and revision are set.
  EXPECT_NE(SaveXml(TriKey("D7", "R1", "")).find("<column_key/>"), std::string::npos);

  EXPECT_EQ(LoadXml(SaveXml(TriKey("D7", "R12", "S80")), TriKey()), TriKey("D7", "R12", "S80"));
  // No column ID: the key stays as it was.
  EXPECT_EQ(LoadXml(Xml("<column_key><dataset_id>X</dataset_id></column_key>"), TriKey("A", "B", "C")),
            TriKey("A", "B", "C"));
  // Absent members keep their texts; texts end at a zero character.
  EXPECT_EQ(LoadXml(Xml("<column_key><column_id>S9</column_id></column_key>"), TriKey("A", "B", "C")),
            TriKey("A", "B", "S9"));
  // The reference stands for a zero character inside the text, which ends the ID at "S9".
  EXPECT_EQ(LoadXml(Xml("<column_key><column_id>S9&#0;tail</column_id></column_key>"), TriKey()).m_sColumnID, "S9");
}

TEST(TriKey, ListsInXmlAndJson) {
  const std::vector<TriKey> keys{TriKey("D7", "", "S80"), TriKey("D8", "R1", "S81")};
  std::stringstream xml;
  {
    cereal::XMLOutputArchive ar(xml, cereal::XMLOutputArchive::Options().indent(false));
    SaveTriKeys(ar, "columns", keys);
  }
  EXPECT_NE(xml.str().find("<columns size=\"dynamic\"><column_key><dataset_id>D7</dataset_id>"), std::string::npos);
  // The old key must be gone afterwards: loading replaces the list and does not append to it.
  std::vector<TriKey> read{TriKey("old", "", "x")};
  {
    cereal::XMLInputArchive ar(xml);
    LoadTriKeys(ar, "columns", read);
  }
  EXPECT_EQ(read, keys);

  std::stringstream json;
  {
    cereal::JSONOutputArchive ar(json);
    ar(cereal::make_nvp("columns", keys));
  }
  EXPECT_NE(json.str().find("\"dataset_id\": \"D7\""), std::string::npos);
  // The first key has no revision, so an empty member would appear here if it were written.
  EXPECT_EQ(json.str().find("\"revision_id\": \"\""), std::string::npos);
  std::vector<TriKey> fromJson;
  {
    utilities::CJSONInputArchive ar(json, false);
    ar(cereal::make_nvp("columns", fromJson));
  }
  EXPECT_EQ(fromJson, keys);

  // "key" lacks a dataset and keeps its "A" while the other two members are taken; "none" lacks a
  // column ID, so its dataset "D" is ignored as well.
  std::istringstream partial(R"({"key": {"revision_id": "R", "column_id": "C"}, "none": {"dataset_id": "D"}})");
  utilities::CJSONInputArchive ar(partial, false);
  TriKey key("A", "B", "Z");
  TriKey untouched("A", "B", "Z");
  ar(cereal::make_nvp("key", key), cereal::make_nvp("none", untouched));
  EXPECT_EQ(key, TriKey("A", "R", "C"));
  EXPECT_EQ(untouched, TriKey("A", "B", "Z"));
}

TEST(TriKey, ListFunctions) {
  // Unsorted, with a repeated key and an empty dataset ID, so that order, repeats and the empty ID
  // are all exercised.
  const std::vector<TriKey> keys{TriKey("B", "", "1"), TriKey("A", "", "2"), TriKey("B", "", "1"),
                                 TriKey("", "", "3")};
  EXPECT_EQ(GetColumnIDsOfDataset(keys, "B"), (std::vector<std::string>{"1", "1"}));
  EXPECT_TRUE(GetColumnIDsOfDataset(keys, "C").empty());
  EXPECT_EQ(GetDatasetIDsOfKeys(keys), (std::vector<std::string>{"", "A", "B"}));

  std::vector<TriKey> list = keys;
  // One key of dataset A among the new ones is enough to refuse them all.
  EXPECT_FALSE(ReplaceKeysOfDataset(list, "B", {TriKey("B", "", "5"), TriKey("A", "", "6")}));
  EXPECT_EQ(list, keys);
  // Both B keys go and the single new one lands at the end, behind the keys that stayed.
  EXPECT_TRUE(ReplaceKeysOfDataset(list, "B", {TriKey("B", "", "5")}));
  EXPECT_EQ(list, (std::vector<TriKey>{TriKey("A", "", "2"), TriKey("", "", "3"), TriKey("B", "", "5")}));
  // An empty replacement is valid and just removes the dataset's keys.
  EXPECT_TRUE(ReplaceKeysOfDataset(list, "B", {}));
  EXPECT_EQ(list.size(), 2u);

  // The set relies on the key's ordering and folds the two equal keys into one, leaving three of
  // four.
  const std::set<TriKey> sorted(keys.begin(), keys.end());
  EXPECT_EQ(sorted.size(), 3u);
}

TEST(TriKey, IntegratedUnits) {
  // The last two pairs are units that are not rates here and must come back unchanged.
  const std::vector<std::pair<int, int>> cases{{29, 44}, {30, 32}, {31, 33}, {34, 45}, {35, 46}, {37, 25}, {2, 2}, {0, 0}};
  for (const auto& [rate, integral] : cases) {
    EXPECT_EQ(GetIntegratedUnit(rate), integral) << rate;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
