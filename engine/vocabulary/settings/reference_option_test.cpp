/*
 * Runs reference options through their XML and JSON forms and checks the name lookup. The helpers
 * open and close a "settings" node around the members, because SaveMembers and LoadMembers work
 * inside a node that is already open. The load helpers start from an option given by the test and
 * return the changed copy, which shows the fields a load left alone as well as those it set.
 */
#include "engine/vocabulary/settings/reference_option.h"

#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>

#include <sstream>

#include "engine/foundation/archives/json_archives.h"

namespace aeolyx_engine_lib {
namespace {

std::string SaveXml(const CReferenceOption& option) {
  std::stringstream stream;
  {
    // The archive writes its document when destroyed, so the inner scope must end before the
    // stream is read. Indentation is off so that neighbouring elements can be searched for as one
    // string.
    cereal::XMLOutputArchive ar(stream, cereal::XMLOutputArchive::Options().indent(false));
    ar.setNextName("settings");
    ar.startNode();
    option.SaveMembers(ar);
    ar.finishNode();
  }
  return stream.str();
}

// The option is taken by value, so one starting option can serve many loads.
CReferenceOption LoadXmlDocument(const std::string& document, CReferenceOption option) {
  std::istringstream stream(document);
  cereal::XMLInputArchive ar(stream);
  ar.setNextName("settings");
  ar.startNode();
  option.LoadMembers(ar);
  ar.finishNode();
  return option;
}

std::string SaveJson(const CReferenceOption& option) {
  std::stringstream stream;
  {
    // Destroying the archive closes the root object; text taken earlier would be incomplete JSON.
    cereal::JSONOutputArchive ar(stream);
    ar.setNextName("settings");
    ar.startNode();
    option.SaveMembers(ar);
    ar.finishNode();
  }
  return stream.str();
}

CReferenceOption LoadJsonDocument(const std::string& document, CReferenceOption option) {
  std::istringstream stream(document);
  utilities::CJSONInputArchive ar(stream, false);
  ar.setNextName("settings");
  ar.startNode();
  option.LoadMembers(ar);
  ar.finishNode();
  return option;
}

CReferenceOption LoadXml(const std::string& members, const CReferenceOption& option) {
  return LoadXmlDocument("<?xml version=\"1.0\"?><virarurar><settings>" + members + "</settings></virarurar>", option);
}

CReferenceOption LoadJson(const std::string& members, const CReferenceOption& option) {
  return LoadJsonDocument("{\"settings\": {" + members + "}}", option);
}

TEST(ReferenceOption, Names) {
  EXPECT_EQ(GetReferenceOptionName(EReferenceOption::ADJUSTMENT), "ADJUSTMENT");
  // 7 lies outside the enumeration and falls back to the name of NONE.
  EXPECT_EQ(GetReferenceOptionName(static_cast<EReferenceOption>(7)), "NONE");
  EXPECT_EQ(GetReferenceOptionFromName("DATASET"), EReferenceOption::DATASET);
  // Names are matched with their case.
  EXPECT_EQ(GetReferenceOptionFromName("dataset"), EReferenceOption::NONE);
}

TEST(ReferenceOption, TextFormsRoundTrip) {
  // Both IDs differ from their defaults, so a field that was skipped can be told from one that was
  // reset.
  const CReferenceOption before(EReferenceOption::NONE, "Kept", 5);
  for (const CReferenceOption& option : {CReferenceOption(EReferenceOption::DATASET, "Mast 1", 0),
                                         CReferenceOption(EReferenceOption::ADJUSTMENT, "", 18446744073709551615u),
                                         CReferenceOption(EReferenceOption::NONE, "", 0)}) {
    const std::string xml = SaveXml(option);
    const std::string json = SaveJson(option);
    // Saving writes just the ID that belongs to the kind, so the other one must come from
    // `before`. The dataset option is expected as "Mast 1" with 5, the adjustment option as "Kept"
    // with its own number, and NONE as "Kept" with 5.
    CReferenceOption expected = option;
    if (option.m_eKind != EReferenceOption::DATASET) {
      expected.m_sDatasetID = before.m_sDatasetID;
    }
    if (option.m_eKind != EReferenceOption::ADJUSTMENT) {
      expected.m_nAdjustmentID = before.m_nAdjustmentID;
    }
    EXPECT_EQ(LoadXmlDocument(xml, before), expected) << xml;
    EXPECT_EQ(LoadJsonDocument(json, before), expected) << json;
  }
  // The two elements are adjacent in the searched text, which shows that the dataset ID "x" is not
  // written between them.
  EXPECT_NE(SaveXml(CReferenceOption(EReferenceOption::ADJUSTMENT, "x", 42)).find(
                "<reference_option>ADJUSTMENT</reference_option><long_term_adjustment_ID>42</long_term_adjustment_ID>"),
            std::string::npos);
  // The number follows without quotes, so the ID is a JSON number and not a string.
  EXPECT_NE(SaveJson(CReferenceOption(EReferenceOption::ADJUSTMENT, "x", 42)).find("\"long_term_adjustment_ID\": 42"),
            std::string::npos);
}

TEST(ReferenceOption, ReadingDatasetIDs) {
  const CReferenceOption before(EReferenceOption::NONE, "Previous", 3);
  struct SCase {
    const char* xml;
    const char* json;
    const char* datasetID;
  };
  // In order: an empty ID keeps the previous one, the older name is accepted, the newer name wins
  // although it comes second and the kind last, and a dataset without an ID is no error.
  const SCase cases[] = {
      {"<reference_option>DATASET</reference_option><dataset_id></dataset_id>",
       R"("reference_option": "DATASET", "dataset_id": "")", "Previous"},
      {"<reference_option>DATASET</reference_option><dataset_ID>Older</dataset_ID>",
       R"("reference_option": "DATASET", "dataset_ID": "Older")", "Older"},
      {"<dataset_ID>Older</dataset_ID><dataset_id>New</dataset_id><reference_option>DATASET</reference_option>",
       R"("dataset_ID": "Older", "dataset_id": "New", "reference_option": "DATASET")", "New"},
      {"<reference_option>DATASET</reference_option>", R"("reference_option": "DATASET")", "Previous"},
  };
  for (const SCase& c : cases) {
    const CReferenceOption xml = LoadXml(c.xml, before);
    EXPECT_EQ(xml.m_eKind, EReferenceOption::DATASET) << c.xml;
    EXPECT_EQ(xml.m_sDatasetID, c.datasetID) << c.xml;
    EXPECT_EQ(xml.m_nAdjustmentID, 3u);
    EXPECT_EQ(LoadJson(c.json, before).m_sDatasetID, c.datasetID) << c.json;
  }
  // The lower-case name reads as NONE, so the dataset ID next to it is not read and both earlier
  // IDs stay.
  EXPECT_EQ(LoadXml("<reference_option>dataset</reference_option><dataset_id>X</dataset_id>", before),
            CReferenceOption(EReferenceOption::NONE, "Previous", 3));
}

TEST(ReferenceOption, AdjustmentIDMustBeAnUnsignedNumber) {
  const auto xml = [](const std::string& id) {
    return "<reference_option>ADJUSTMENT</reference_option><long_term_adjustment_ID>" + id +
           "</long_term_adjustment_ID>";
  };
  EXPECT_EQ(LoadXml(xml("18446744073709551615"), {}).m_nAdjustmentID, 18446744073709551615u);
  // Leading zeros are digits like others and do not change the number.
  EXPECT_EQ(LoadXml(xml("007"), {}).m_nAdjustmentID, 7u);
  // The last two pass the digit check and fail at the 64-bit limit, the first of them by exactly
  // one. The others fail for being empty or for a character that is not a digit.
  for (const char* bad : {"", "-1", "+1", "1 2", "12a", "18446744073709551616", "99999999999999999999"}) {
    EXPECT_THROW(LoadXml(xml(bad), {}), cereal::Exception) << bad;
  }
  // Here the elements themselves are missing: first the ID an adjustment needs, then the kind.
  EXPECT_THROW(LoadXml("<reference_option>ADJUSTMENT</reference_option>", {}), cereal::Exception);
  EXPECT_THROW(LoadXml("<dataset_id>X</dataset_id>", {}), cereal::Exception);

  EXPECT_EQ(LoadJson(R"("reference_option": "ADJUSTMENT", "long_term_adjustment_ID": 18446744073709551615)", {})
                .m_nAdjustmentID,
            18446744073709551615u);
  // JSON wants an unsigned integer, so even the digits "12" are refused when quoted. The type of
  // the exception is left open here, unlike in the XML cases.
  for (const char* bad : {"-1", "\"12\"", "1.5", "18446744073709551616"}) {
    EXPECT_ANY_THROW(LoadJson(std::string(R"("reference_option": "ADJUSTMENT", "long_term_adjustment_ID": )") + bad, {}))
        << bad;
  }
  EXPECT_ANY_THROW(LoadJson(R"("reference_option": "ADJUSTMENT")", {}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
