#include "engine/foundation/archives/xml_archive_access.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>

#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archives.h"

namespace utilities {
namespace {

TEST(XmlArchiveAccess, BooleanTexts) {
  for (const char* text : {"true", "TRUE", "True", "yes", "Yes", "YES"}) {
    EXPECT_TRUE(XmlTextToBool(text)) << text;
  }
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
  EXPECT_EQ(GetNextXmlChildName(ar), "a");
  std::string text;
  ar(cereal::make_nvp("a", text));
  ar(cereal::make_nvp("a", text));
  EXPECT_EQ(text, "y");
  EXPECT_FALSE(GetNextXmlChildName(ar));
  ar.finishNode();
}

struct SItem {
  std::string m_sText;
  // Fails inside its child on a text that is not a number and catches it,
  // as item readers that read on do.
  void Read(cereal::XMLInputArchive& ar, bool scoped) {
    std::optional<CXmlReadScope> scope;
    if (scoped) {
      scope.emplace(ar);
    }
    try {
      int number = 0;
      ar(cereal::make_nvp("n", number));
      m_sText = std::to_string(number);
    } catch (const std::exception&) {
      m_sText.clear();
    }
  }
};

// A failed read inside an item leaves its element open: with the scope the
// list reads on from the next item; without it the list reader refuses
// the file instead of walking past the last item.
TEST(XmlArchiveAccess, AFailedReadInsideAListItem) {
  for (const bool scoped : {true, false}) {
    std::istringstream in(
        "<?xml version=\"1.0\"?><virarurar><list size=\"dynamic\"><i><n>1</n></i><i><n>x</n></i><i><n>3</n></i>"
        "</list></virarurar>");
    cereal::XMLInputArchive ar(in);
    std::vector<std::string> texts;
    const auto readAll = [&] {
      ForEachXmlListItem(ar, "list", [&](std::size_t) {
        SItem item;
        item.Read(ar, scoped);
        texts.push_back(item.m_sText);
      });
    };
    if (scoped) {
      readAll();
      EXPECT_EQ(texts, (std::vector<std::string>{"1", "", "3"}));
    } else {
      EXPECT_THROW(readAll(), cereal::Exception);
    }
  }
}

}  // namespace
}  // namespace utilities
