/*
 * Checks how the list turns typed values into texts, what the new-flag shortcut fills in, and that
 * storing and loading keep the entries and the switch. Display names come from a globally
 * installed preferences object, so the test that needs its own installs it before adding entries
 * and removes it afterwards.
 */
#include "engine/vocabulary/discrepancy_list.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <sstream>

#include "engine/vocabulary/domain_preferences.h"
#include "engine/vocabulary/displacement_height_settings.h"
#include "engine/vocabulary/primary_column_settings.h"

namespace {

using namespace aeolyx_engine_lib;

class CNamingPreferences final : public IEngineLibDomainPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::string GetWeibullFitAlgorithmName(std::int32_t algorithm) const override {
    // The empty text for any code but 1 is what makes the list show the number instead.
    return algorithm == 1 ? "Maximum likelihood" : "";
  }
  std::string DescribeColumnChoice(const CPrimaryColumnSetting& choice, std::int32_t) const override {
    return choice.m_eOption == EPrimaryColumnOption::SPECIFIC_COLUMN ? choice.m_idColumn : "<rule>";
  }
};

TEST(DiscrepancyList, KeepsTheOrderAndShowsValuesAsTexts) {
  CDiscrepancyList list;
  // Literals pick the const char* overload. Without it they would convert to bool rather than to
  // std::string, and both values would show as "true".
  list.AddDiscrepancy(1, "Dataset", "Nickname", "Mast A", "Mast B", 10);
  list.AddDiscrepancy(1, "Dataset", "Add EWAD", true, false, 10);
  list.AddDiscrepancy(1, "Dataset", "Calm", 3.0f, 3.5f, 10);
  // The explicit type selects the colour overload. A plain int would convert equally well to
  // float, bool or the unsigned type, and the call would be ambiguous.
  list.AddDiscrepancy(1, "Dataset", "Color", std::uint32_t{0xFFFFFF}, std::uint32_t{0}, 10);
  ASSERT_EQ(list.GetCount(), 4u);
  const std::vector<CDiscrepancy>& entries = list.GetDiscrepancies();
  EXPECT_EQ(entries[0].m_sProperty, "Nickname");
  EXPECT_EQ(entries[0].m_sLHS, "Mast A");
  EXPECT_EQ(entries[1].m_sLHS, "true");
  EXPECT_EQ(entries[1].m_sRHS, "false");
  EXPECT_EQ(entries[2].m_sLHS, "3.00");
  EXPECT_EQ(entries[2].m_sRHS, "3.50");
  EXPECT_EQ(entries[3].m_sLHS, "White");
  for (const CDiscrepancy& entry : entries) {
    EXPECT_TRUE(entry.m_sNote.empty());
    EXPECT_FALSE(entry.m_bMarked);
  }
}

TEST(DiscrepancyList, NewFlagNeedsNoDecision) {
  CDiscrepancyList list;
  list.AddNewFlag("Flags", "New flag");
  ASSERT_EQ(list.GetCount(), 1u);
  const CDiscrepancy& entry = list.GetDiscrepancies()[0];
  EXPECT_EQ(entry.m_eKind, CDiscrepancy::FLAG_PROPERTIES);
  EXPECT_EQ(entry.m_sObject, "Flags");
  EXPECT_EQ(entry.m_sLHS, "true");
  EXPECT_EQ(entry.m_sRHS, "true");
  EXPECT_EQ(entry.m_eState, CDiscrepancy::DISCREPANCY);
}

TEST(DiscrepancyList, CodesWithoutANameShowTheirNumber) {
  CNamingPreferences preferences;
  // The preferences object lives on this test's stack, so the global pointer has to be cleared
  // before the test ends.
  SetDomainPreferences(&preferences);
  CDiscrepancyList list;
  list.AddDiscrepancy(1, "Dataset", "Weibull fit algorithm", EWeibullFitAlgorithm::MAXIMUM_LIKELIHOOD,
                      static_cast<EWeibullFitAlgorithm>(42), 10);
  list.AddDiscrepancy(1, "Dataset", "Shear law", EShearLaw::LOG_LAW, EShearLaw::POWER_LAW, 10);
  list.AddDiscrepancy(1, "Dataset", "Primary Wind Speed column",
                      CPrimaryColumnSetting(3, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN),
                      CPrimaryColumnSetting(3, EPrimaryColumnOption::SPECIFIC_COLUMN, "WS80"), 100);
  // Clearing the preferences before the checks also shows that the texts are fixed when an entry
  // is added, not looked up when it is read.
  SetDomainPreferences(nullptr);
  const std::vector<CDiscrepancy>& entries = list.GetDiscrepancies();
  EXPECT_EQ(entries[0].m_sLHS, "Maximum likelihood");
  EXPECT_EQ(entries[0].m_sRHS, "42");
  EXPECT_EQ(entries[1].m_sLHS, "0");
  EXPECT_EQ(entries[1].m_sRHS, "1");
  EXPECT_EQ(entries[2].m_sLHS, "<rule>");
  EXPECT_EQ(entries[2].m_sRHS, "WS80");
  EXPECT_EQ(entries[2].m_eState, 100);
}

TEST(DiscrepancyList, BinaryRoundTrip) {
  CDiscrepancyList list;
  list.AddDiscrepancy(2, "Column roster", "Surplus data column", "", "WS", 100);
  list.AddDiscrepancy(5, "Icing", "Color", "Red", "Blue", 10);
  // Added entries start unmarked, so the mark is set through the writable accessor to give the
  // round trip a value other than the default.
  list.GetDiscrepancies()[1].m_bMarked = true;
  list.m_bSwitch = true;
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    list.save(ar);
  }
  CDiscrepancyList loaded;
  // The entry already present proves that load replaces the contents: appending would give a count
  // of 3 instead of 2.
  loaded.AddDiscrepancy(1, "Dataset", "Old", "a", "b", 10);
  std::istringstream in(out.str());
  cereal::BinaryInputArchive ar(in);
  loaded.load(ar);
  ASSERT_EQ(loaded.GetCount(), 2u);
  EXPECT_EQ(loaded.GetDiscrepancies()[0].m_sRHS, "WS");
  EXPECT_TRUE(loaded.GetDiscrepancies()[1].m_bMarked);
  EXPECT_TRUE(loaded.m_bSwitch);
  // The switch is the last byte of the stored form, after all the entries.
  EXPECT_EQ(static_cast<unsigned char>(out.str().back()), 1);
}

}  // namespace
