/*
 * Sends date-times through cereal's XML and JSON archives and back, checking both the text written
 * and the value read. The XML form carries a valid attribute beside the ISO text, while the JSON
 * form is the text alone.
 */
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/date_time_text_test_helpers.h"

#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <sstream>

namespace {

using namespace aeolyx_engine_lib;
using namespace date_time_functions;
using OptOffset = std::optional<std::int32_t>;
using date_time_functions::testing::At;
using date_time_functions::testing::TicksOf;

// The inner scope ends the archive before the text is taken, because cereal writes the XML
// document in the archive's destructor.
std::string WriteXml(const SDateTime& value) {
  std::ostringstream out;
  {
    cereal::XMLOutputArchive ar(out);
    ar(cereal::make_nvp("start", value));
  }
  return out.str();
}

SDateTime ReadXml(const std::string& xml) {
  std::istringstream in(xml);
  cereal::XMLInputArchive ar(in);
  // Starts from a set value, so that a load which leaves it untouched cannot pass for one that
  // yields the unset value.
  SDateTime value = SDateTime::FromTicks(42);
  ar(cereal::make_nvp("start", value));
  return value;
}

TEST(DateTimeText, XmlForm) {
  const SDateTime v = At(60, 2015, 3, 1, 10, 20, 30, 500'000'000);
  const std::string xml = WriteXml(v);
  EXPECT_NE(xml.find("<start valid=\"true\">2015-03-01T10:20:30.500+01:00</start>"), std::string::npos) << xml;
  EXPECT_EQ(ReadXml(xml), v);
  EXPECT_NE(WriteXml(SDateTime()).find("<start valid=\"false\"></start>"), std::string::npos);
  EXPECT_EQ(ReadXml(WriteXml(SDateTime())), SDateTime());

  const auto doc = [](const char* element) {
    return std::string("<?xml version=\"1.0\"?><virarurar>") + element + "</virarurar>";
  };
  // The attribute outranks a readable text: "false" and "no" give the unset value, whereas "YES"
  // or no attribute at all lets the text decide.
  EXPECT_EQ(ReadXml(doc("<start valid=\"false\">2015-03-01T10:20Z</start>")), SDateTime());
  EXPECT_EQ(ReadXml(doc("<start valid=\"no\">2015-03-01T10:20Z</start>")), SDateTime());
  EXPECT_EQ(ReadXml(doc("<start valid=\"YES\">2015-03-01T10:20Z</start>")), At(0, 2015, 3, 1, 10, 20));
  EXPECT_EQ(ReadXml(doc("<start>2015-03-01T10:20Z</start>")), At(0, 2015, 3, 1, 10, 20));
  EXPECT_EQ(ReadXml(doc("<start valid=\"true\">yesterday</start>")), SDateTime());
}

TEST(DateTimeText, JsonForm) {
  const SDateTime v = At(-210, 2015, 3, 1, 10, 20);
  std::ostringstream out;
  {
    cereal::JSONOutputArchive ar(out);
    ar(cereal::make_nvp("start", v), cereal::make_nvp("none", SDateTime()));
  }
  EXPECT_NE(out.str().find("\"start\": \"2015-03-01T10:20-03:30\""), std::string::npos) << out.str();
  std::istringstream in(out.str());
  cereal::JSONInputArchive ar(in);
  SDateTime start;
  // Starts as a real date for the same reason: reading has to clear it.
  SDateTime none = v;
  ar(cereal::make_nvp("start", start), cereal::make_nvp("none", none));
  EXPECT_EQ(start, v);
  EXPECT_EQ(none, SDateTime());
}

}  // namespace
