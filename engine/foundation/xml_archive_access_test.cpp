/*
 * Tests the reading of booleans from XML text and what can be asked about the element an XML
 * archive stands on: its name, attributes, children and the next child to be read.
 */
#include "engine/foundation/xml_archive_access.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cereal/archives/xml.hpp>
#include "engine/foundation/archive_text.h"

namespace utilities {
namespace {

TEST(XmlArchiveAccess, BooleanTexts) {
  for (const char* text : {"true", "TRUE", "True", "yes", "Yes", "YES"}) {
    EXPECT_TRUE(XmlTextToBool(text)) << text;
  }
  // Text outside the accepted words reads as false without an error, even "1" and a good word
  // after a space.
  for (const char* text : {"1", "on", "", "false", "no", " true", "truth"}) {
    EXPECT_FALSE(XmlTextToBool(text)) << text;
  }
}

TEST(XmlArchiveAccess, ElementNamesChildrenAndAttributes) {
  std::istringstream in(
      "<?xml version=\"1.0\"?><virarurar><settings version=\"3\"><b>Yes</b><a>x</a><a>y</a></settings>"
      "</virarurar>");
  cereal::XMLInputArchive ar(in);
  EXPECT_EQ(GetXmlElementName(ar), "virarurar");
  ar.setNextName("settings");
  ar.startNode();
  EXPECT_EQ(GetXmlElementName(ar), "settings");
  EXPECT_EQ(GetXmlAttribute(ar, "version"), "3");
  EXPECT_FALSE(GetXmlAttribute(ar, "other"));
  EXPECT_TRUE(HasXmlChild(ar, "a"));
  EXPECT_FALSE(HasXmlChild(ar, "c"));
  EXPECT_EQ(GetNextXmlChildName(ar), "b");
  EXPECT_TRUE(LoadXmlBool(ar, "b"));
  // The answer follows the reading: once b is loaded the next child is a, and after both a
  // elements there is none.
  EXPECT_EQ(GetNextXmlChildName(ar), "a");
  std::string text;
  ar(cereal::make_nvp("a", text));
  ar(cereal::make_nvp("a", text));
  EXPECT_EQ(text, "y");
  EXPECT_FALSE(GetNextXmlChildName(ar));
  ar.finishNode();
}

}  // namespace
}  // namespace utilities
