/*
 * Pins down the class and kind tables: the order of the kinds in a class, the classes' flags as
 * reached through a kind, and the number of classes offered for new columns. A deliberate change
 * to the tables must be repeated here.
 */
#include "widgets/lists/calculated_column_type_collection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ui {
namespace {

// Reduces the entries to their numbers so that contents and order are compared in one step.
std::vector<std::int32_t> KindsOfClass(const CCalculatedColumnTypeCollection& collection, std::int32_t classCode) {
  std::vector<std::int32_t> kinds;
  for (const auto& entry : collection.GetTypesOfClass(classCode)) {
    kinds.push_back(entry.m_iKind);
  }
  return kinds;
}

TEST(CalculatedColumnTypeCollection, KindsOfAClassKeepTheDisplayOrder) {
  const CCalculatedColumnTypeCollection collection;
  EXPECT_EQ(KindsOfClass(collection, 3), (std::vector<std::int32_t>{300, 301, 302, 303, 304, 305, 306, 307, 308, 309}));
  // The decimal hour of day comes second.
  EXPECT_EQ(KindsOfClass(collection, 6), (std::vector<std::int32_t>{500, 504, 501, 502, 503, 505, 506}));
  // The Richardson number and the calculated SD cannot be chosen.
  EXPECT_TRUE(KindsOfClass(collection, 18).empty());
  // Neither 18 nor 27 occurs in the tables, so this also covers the lookup of an unknown class.
  EXPECT_TRUE(KindsOfClass(collection, 27).empty());
}

TEST(CalculatedColumnTypeCollection, TheClassOfAKindSaysWhetherItIsEditedOrOffered) {
  const CCalculatedColumnTypeCollection collection;
  struct SCase {
    std::int32_t kind;
    const char* name;  // null: no class entry
    bool editable;
    bool offered;
  };
  for (const SCase& c : std::vector<SCase>{{305, "Combine columns", true, true},
                                           {4200, "Wind power density", false, false},
                                           {4100, "Turbulence intensity", true, false},
                                           {800, "Displacement height", true, false},
                                           {900, "Energy-weighted air density", true, true},
                                           {4300, nullptr, false, false},
                                           {3000, nullptr, false, false}}) {
    const auto* pClass = collection.FindClassOfKind(c.kind);
    if (c.name == nullptr) {
      EXPECT_EQ(pClass, nullptr) << c.kind;
      // There is no entry to look into, so the flags in these rows are not checked.
      continue;
    }
    // Ends the test on null, because the next lines dereference the pointer.
    ASSERT_NE(pClass, nullptr) << c.kind;
    EXPECT_EQ(pClass->m_strName, c.name) << c.kind;
    EXPECT_EQ(pClass->m_bEditable, c.editable) << c.kind;
    EXPECT_EQ(pClass->m_bOfferedForNew, c.offered) << c.kind;
  }
  int nOffered = 0;
  for (const auto& entry : collection.GetClasses()) {
    nOffered += entry.m_bOfferedForNew ? 1 : 0;
  }
  // Of the 25 classes, five are not offered: air density, wind power density, turbulence
  // intensity, speed ratio and displacement height.
  EXPECT_EQ(nOffered, 20);
}

}  // namespace
}  // namespace ui
