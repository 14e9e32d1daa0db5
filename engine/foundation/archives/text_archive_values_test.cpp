/*
 * Reads switches and floats by name from one JSON and one XML text held in memory, and checks that
 * both archives give the same kinds of answers.
 */
#include "engine/foundation/archives/text_archive_values.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>

namespace utilities {
namespace {

TEST(TextArchiveValues, SwitchesAndFloatsOfBothArchives) {
  std::istringstream json(R"({"on": true, "off": false, "number": 2.5, "text": "-0.75"})");
  cereal::JSONInputArchive jsonArchive(json);
  EXPECT_TRUE(LoadTextArchiveBool(jsonArchive, "on"));
  EXPECT_FALSE(LoadTextArchiveBool(jsonArchive, "off"));
  EXPECT_EQ(LoadTextArchiveFloat(jsonArchive, "text"), -0.75f);  // out of order, by name
  EXPECT_EQ(LoadTextArchiveFloat(jsonArchive, "number"), 2.5f);
  // An absent name must throw; the 0.0f that the loader starts from never reaches the caller as a
  // default.
  EXPECT_THROW(LoadTextArchiveFloat(jsonArchive, "absent"), cereal::Exception);

  std::istringstream xml(
      "<?xml version=\"1.0\"?><virarurar><settings><on>Yes</on><off>1</off><number>2.5</number></settings>"
      "</virarurar>");
  cereal::XMLInputArchive xmlArchive(xml);
  // The archive starts on the root element, so settings has to be opened before its children can
  // be found by name.
  xmlArchive.setNextName("settings");
  xmlArchive.startNode();
  EXPECT_TRUE(LoadTextArchiveBool(xmlArchive, "on"));
  EXPECT_FALSE(LoadTextArchiveBool(xmlArchive, "off"));  // only "true" and "yes" are true
  EXPECT_EQ(LoadTextArchiveFloat(xmlArchive, "number"), 2.5f);
}

}  // namespace
}  // namespace utilities
