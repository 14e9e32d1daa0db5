#include "engine/vocabulary/units/domain_preferences.h"

#include <gtest/gtest.h>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace {

using namespace aeolyx_engine_lib;

const IEngineLibDomainPreferences& Preferences() { return GetDomainPreferences(); }

// An application's object that changes one answer.
class CApplicationPreferences final : public IEngineLibDomainPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Product", "1.0.0", 0}; }
  std::int32_t GetDecimalsHWS() const override { return 5; }
};

TEST(DomainPreferences, BuiltInObjectGivesUnitSymbolsAndKeyTexts) {
  const IEngineLibDomainPreferences& p = Preferences();
  EXPECT_EQ(p.GetProductName(), "Aeolyte");
  EXPECT_EQ(p.GetUnitsText(2), "m/s");
  EXPECT_EQ(p.GetUnitsText(47), "<unknown>");
  EXPECT_EQ(p.GetColumnKeyText(TriKey("D7", "", "S80")), "D7~S80");
  EXPECT_EQ(p.GetColumnKeyText(TriKey("", "", "S80")), "S80");
  EXPECT_EQ(p.GetColumnKeyText(TriKey("D7", "R12", "S80")), "D7~R12~S80");
  EXPECT_EQ(p.GetColumnKeyText(TriKey()), "");
}

TEST(DomainPreferences, InstalledObjectIsAlsoTheFoundationsUntilRemoved) {
  CApplicationPreferences application;
  SetDomainPreferences(&application);
  EXPECT_EQ(&GetDomainPreferences(), &application);
  EXPECT_EQ(GetUserPreferences().GetProductName(), "Product");
  SetDomainPreferences(nullptr);
  EXPECT_EQ(GetUserPreferences().GetProductName(), "Aeolyte");
  EXPECT_EQ(GetDomainPreferences().GetProductName(), "Aeolyte");
}

TEST(DomainPreferences, PreferredDecimalsByColumnType) {
  const CApplicationPreferences application;
  const struct {
    STypeSubtypeKey key;
    std::int32_t decimals;
  } cases[] = {{{3, 1}, 5}, {{3, 4}, 3}, {{5, 1}, 1}, {{10, 1}, 4}, {{23, 1}, 3}, {{15, 0}, 1}, {{17, 1}, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(application.GetPreferredDecimals(c.key), c.decimals) << c.key.m_iType << "/" << c.key.m_iSubtype;
  }
}

TEST(DomainPreferences, PrimaryColumnTypes) {
  const std::vector<STypeSubtypeKey> expected{{3, 1}, {3, 2}, {5, 1}, {6, 1}};
  EXPECT_EQ(GetPrimaryColumnTypeKeys(), expected);
  EXPECT_EQ(GetPrimarySubtypes(3), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(GetPrimarySubtypes(6), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(GetPrimarySubtypes(4).empty());
}

TEST(DomainPreferences, ConverterDefaultsReplaceTheThreeEntries) {
  CTextFileReadSettings settings;
  settings.m_mapExternalExecutables[25] = SExternalExecutableParameters{"old", 5, 5, "out", 1, true, false, false, "pw"};
  settings.m_mapExternalExecutables[7] = SExternalExecutableParameters{"other", 1, 1, "", 0, false, false, false, ""};
  Preferences().SetConverterDefaults(settings);
  const SExternalExecutableParameters expected{"C:/NRG/SymDR/SDR.exe", 200, 10, "", 0, false, true, true, ""};
  EXPECT_EQ(settings.m_mapExternalExecutables.at(25), expected);
  EXPECT_EQ(settings.m_mapExternalExecutables.at(27).m_sExecutablePath, Preferences().GetSymPROLocation());
  EXPECT_EQ(settings.m_mapExternalExecutables.at(48).m_sExecutablePath, Preferences().GetZPH2CSVLocation());
  EXPECT_EQ(settings.m_mapExternalExecutables.at(7).m_sExecutablePath, "other");
}

}  // namespace
