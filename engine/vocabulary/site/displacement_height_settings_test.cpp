/*
 * Checks the settings' defaults, comparison and both stored forms. The XML cases build a document
 * from a fragment, load it and look at how the mode and the list lengths come out, then write one
 * result and read it back. The binary case pins the exact size of the stored bytes, restores them
 * and finally alters the leading schema to see it refused.
 */
#include "engine/vocabulary/site/displacement_height_settings.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>

#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

// Wraps the fragment in the root element and the named element that the archive looks up. The
// settings start from their defaults, so whatever the fragment leaves out shows the default value.
CDisplacementHeightSettings LoadXml(const std::string& body) {
  std::istringstream in("<?xml version=\"1.0\"?><virarurar><displacement_height_settings>" + body +
                        "</displacement_height_settings></virarurar>");
  cereal::XMLInputArchive ar(in);
  CDisplacementHeightSettings settings;
  ar(cereal::make_nvp("displacement_height_settings", settings));
  return settings;
}

// The archive takes the length of the list from the number of child elements, so an empty call
// yields an empty list.
std::string Heights(std::initializer_list<const char*> values) {
  std::string xml = "<displacement_heights size=\"dynamic\">";
  for (const char* value : values) {
    xml += std::string("<value>") + value + "</value>";
  }
  return xml + "</displacement_heights>";
}

TEST(DisplacementHeightSettings, DefaultsAndCopies) {
  CDisplacementHeightSettings settings;
  EXPECT_EQ(settings.m_eVariation, EDisplacementHeightVariation::CONSTANT);
  EXPECT_EQ(settings.m_afSectorHeights, std::vector<float>(12, 0.0f));
  EXPECT_EQ(settings.m_afMonthlyHeights, std::vector<float>(12, 0.0f));
  // One list is longer than 12 and the other shorter, so Reset has to cut the first and fill up
  // the second.
  settings.m_afSectorHeights = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  settings.m_afMonthlyHeights = {1, 2};
  settings.m_fHeight = 4.0f;
  settings.Reset();
  EXPECT_EQ(settings.m_fHeight, 0.0f);
  EXPECT_EQ(settings.m_afSectorHeights, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(settings.m_afMonthlyHeights, (std::vector<float>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  CDisplacementHeightSettings other;
  other.m_fHeight = 10.0f;
  // Off by 0.0005 in 10, a relative 5e-5 and within the 1e-4 allowed.
  settings.m_fHeight = 10.0005f;
  EXPECT_EQ(settings == other, false);  // lists differ
  settings.m_afSectorHeights = other.m_afSectorHeights;
  settings.m_afMonthlyHeights = other.m_afMonthlyHeights;
  EXPECT_TRUE(settings == other);
  // A relative 1e-3, ten times what the comparison allows.
  settings.m_fHeight = 10.01f;
  EXPECT_FALSE(settings == other);
  const CDisplacementHeightSettings copy(settings);
  EXPECT_TRUE(copy == settings);
}

TEST(DisplacementHeightSettings, XmlFormsByMode) {
  CDisplacementHeightSettings sectors = LoadXml(
      "<variation>VARIES_BY_SECTOR</variation><WD_column>WD80</WD_column>"
      "<backup_displacement_height>2.5</backup_displacement_height>" +
      Heights({"1", "2", "3"}));
  EXPECT_EQ(sectors.m_eVariation, EDisplacementHeightVariation::VARIES_BY_SECTOR);
  EXPECT_EQ(sectors.m_sDirectionColumnId, "WD80");
  EXPECT_EQ(sectors.m_fHeight, 2.5f);
  // Three sectors are not an allowed count; the next one is 4, so a zero is added.
  EXPECT_EQ(sectors.m_afSectorHeights, (std::vector<float>{1, 2, 3, 0}));
  EXPECT_EQ(LoadXml("<variation>VARIES_BY_SECTOR</variation><WD_column></WD_column>"
                    "<backup_displacement_height>0</backup_displacement_height>" +
                    Heights({}))
                .m_afSectorHeights,
            std::vector<float>{0.0f});
  EXPECT_EQ(LoadXml("<variation>VARIES_BY_SECTOR</variation><WD_column></WD_column>"
                    "<backup_displacement_height>0</backup_displacement_height>" +
                    Heights({"1", "1", "1", "1", "1"}))
                .m_afSectorHeights.size(),
            8u);

  const CDisplacementHeightSettings months =
      LoadXml("<variation>VARIES_BY_MONTH</variation>" + Heights({"1", "2", "3"}));
  EXPECT_EQ(months.m_afMonthlyHeights, (std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // The names are matched by case, so this one is unknown. It falls back to the constant mode and
  // its height is still read.
  const CDisplacementHeightSettings unknown =
      LoadXml("<variation>constant</variation><displacement_height>3.5</displacement_height>");
  EXPECT_EQ(unknown.m_eVariation, EDisplacementHeightVariation::CONSTANT);
  EXPECT_EQ(unknown.m_fHeight, 3.5f);
  // The mode alone is not enough: its height element is missing, and the archive throws.
  EXPECT_THROW(LoadXml("<variation>CONSTANT</variation>"), cereal::Exception);

  std::ostringstream out;
  {
    // The XML archive writes its document when it is destroyed, so this scope must end before the
    // stream's text is taken.
    cereal::XMLOutputArchive ar(out);
    ar(cereal::make_nvp("displacement_height_settings", sectors));
  }
  std::istringstream in(out.str());
  cereal::XMLInputArchive ar(in);
  CDisplacementHeightSettings back;
  ar(cereal::make_nvp("displacement_height_settings", back));
  EXPECT_TRUE(back == sectors);
}

TEST(DisplacementHeightSettings, BinaryForm) {
  CDisplacementHeightSettings settings;
  settings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_MONTH;
  settings.m_afMonthlyHeights[3] = 7.0f;
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    settings.save(ar);
  }
  const std::string bytes = out.str();
  // Schema 2, mode 4, height 4 and the length of the empty column ID 8; then for each list a
  // length of 8 and 12 floats of 4 bytes: 130 in all.
  EXPECT_EQ(bytes.size(), 2u + 4 + 4 + 8 + (8 + 48) * 2);
  CDisplacementHeightSettings back;
  {
    std::istringstream in(bytes);
    cereal::BinaryInputArchive ar(in);
    back.load(ar);
  }
  EXPECT_TRUE(back == settings);
  std::string newer = bytes;
  // The schema number occupies the first two bytes, so this turns the known 0 into a higher one.
  newer[0] = 1;
  std::istringstream in(newer);
  cereal::BinaryInputArchive ar(in);
  EXPECT_THROW(back.load(ar), callbacks::general_exception);
}

}  // namespace
}  // namespace aeolyx_engine_lib
