/*
 * Checks the two tables of calculated columns through their lookup functions. One test counts the
 * type codes that can be found and compares sample rows; the other walks the class codes and
 * checks the registered names built from them.
 */
#include "engine/vocabulary/kinds/calculated_column_kinds.h"

#include <gtest/gtest.h>

#include <set>


namespace {

using namespace aeolyx_engine_lib;

TEST(CalculatedColumnKinds, TableOfTypeCodes) {
  std::size_t entries = 0;
  // The range starts below the lowest code, 0, and ends above the highest, 4300, so codes outside
  // the table are tried too.
  for (std::int32_t code = -10; code <= 5000; ++code) {
    entries += FindCalculatedColumnKind(code) != nullptr ? 1 : 0;
  }
  // Each code counts once however many rows carry it, so a repeated type code would make this fall
  // short of the table's size. A new kind means raising the number.
  EXPECT_EQ(entries, 52u);
  struct SCase {
    std::int32_t typeCode;
    std::int32_t classCode;
    const char* longName;
    const char* shortName;
  };
  const SCase cases[] = {
      {0, CALCULATED_CLASS_NONE, "<na>", "<na>"},
      {303, CALCULATED_CLASS_COMBINE_COLUMNS, "maximum", "max"},
      {1000, CALCULATED_CLASS_FIRST_DIFFERENCE, "First difference", "First difference"},
      {1700, CALCULATED_CLASS_RICHARDSON_NUMBER, "Richardson number", "Richardson number"},
      {1800, CALCULATED_CLASS_SHEAR_SPEED, "Surface Roughness", "Surface Roughness"},
      {1810, CALCULATED_CLASS_SHEAR_SPEED, "Power Law Exponent", "Power Law Exponent"},
      {3004, CALCULATED_CLASS_SOLAR_VARIABLES, "Solar zenith angle", "Zenith angle"},
      {4100, CALCULATED_CLASS_TI, "Turbulence Intensity", "TI"},
      {4300, CALCULATED_CLASS_SD, "Calculated SD", "SD"},
  };
  for (const SCase& c : cases) {
    const SCalculatedColumnKind* kind = FindCalculatedColumnKind(c.typeCode);
    ASSERT_NE(kind, nullptr) << c.typeCode;
    EXPECT_EQ(kind->m_iClassCode, c.classCode);
    EXPECT_EQ(kind->m_sLongName, c.longName);
    EXPECT_EQ(kind->m_sShortName, c.shortName);
  }
  // 310 lies in the gap between 309 and 400, where the search lands on a neighbouring row that
  // must not be returned.
  EXPECT_EQ(FindCalculatedColumnKind(310), nullptr);
}

TEST(CalculatedColumnKinds, RegisteredNamesOfTheDefinitionClasses) {
  std::set<std::string> names;
  // Runs past the last class code, 27, to cover the upper bound.
  for (std::int32_t classCode = 0; classCode <= 30; ++classCode) {
    const std::string name = GetRegisteredCalculatedColumnDefinitionName(classCode);
    if (!name.empty()) {
      EXPECT_EQ(name, "aeolyx_engine_lib::" + std::string(GetCalculatedColumnDefinitionClassName(classCode)));
      names.insert(name);
    }
  }
  // 28 slots less the empty ones at 0 and 18. The set merges equal names, so a name entered twice
  // would also lower the count.
  EXPECT_EQ(names.size(), 26u);
  EXPECT_TRUE(GetCalculatedColumnDefinitionClassName(CALCULATED_CLASS_NONE).empty());
  EXPECT_TRUE(GetCalculatedColumnDefinitionClassName(CALCULATED_CLASS_RICHARDSON_NUMBER).empty());
  EXPECT_EQ(GetRegisteredCalculatedColumnDefinitionName(CALCULATED_CLASS_SD),
            "aeolyx_engine_lib::CCalculatedColumnDefinitionSD");
  EXPECT_EQ(GetCalculatedColumnDefinitionClassName(CALCULATED_CLASS_REWS), "CCalculatedColumnDefinitionREWS");
}

}  // namespace
