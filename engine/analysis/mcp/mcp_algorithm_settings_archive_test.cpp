/*
 * Checks the stored forms of the settings from both sides: round trips through a pointer to the
 * base, as owners store them, and hand-made or altered records that show what a load accepts,
 * keeps or refuses. Write and Read carry most cases through all three forms. Where a load must set
 * or keep a value, the object often starts with a different one, so that a field left untouched
 * cannot pass for one that was read.
 */
#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <functional>
#include <sstream>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/archives/xml_archives.h"

namespace aeolyx_engine_lib {
namespace {

using Settings = std::unique_ptr<CMCPAlgorithmSettings>;

// The failure messages show the form as its number: 0 binary, 1 JSON, 2 XML.
enum class EForm { BINARY, JSON, XML };

// Stores the settings as an owner would, through a unique_ptr to the base, which makes the archive
// record which class it holds.
std::string Write(EForm form, const CMCPAlgorithmSettings& settings) {
  std::stringstream stream;
  // The archives take the smart pointer itself, so the reference is cloned into one; the caller's
  // object stays untouched.
  const Settings pointer = settings.Clone();
  if (form == EForm::BINARY) {
    utilities::CBinaryOutputArchive ar(stream, true);
    ar(pointer);
  } else if (form == EForm::JSON) {
    // Each archive lives in a block of its own because cereal's JSON archive writes its closing
    // brace in the destructor; taking the stream's text while it was alive would give an
    // incomplete document.
    cereal::JSONOutputArchive ar(stream);
    ar(cereal::make_nvp("settings", pointer));
  } else {
    utilities::CSettingsXMLOutputArchive ar(stream, "test");
    ar(cereal::make_nvp("settings", pointer));
  }
  return stream.str();
}

// The reverse of Write. The pointer starts null and the archive creates an object of the recorded
// class; the name "settings" must match the one written.
Settings Read(EForm form, const std::string& text) {
  std::istringstream stream(text);
  Settings read;
  if (form == EForm::BINARY) {
    utilities::CBinaryInputArchive ar(stream);
    ar(read);
  } else if (form == EForm::JSON) {
    utilities::CJSONInputArchive ar(stream, true);
    ar(cereal::make_nvp("settings", read));
  } else {
    cereal::XMLInputArchive ar(stream);
    ar(cereal::make_nvp("settings", read));
  }
  return read;
}

// Every kind with every stored field away from its default; the fields
// that are never stored away from theirs too.
std::vector<Settings> ChangedSettingsOfEveryKind() {
  std::vector<Settings> all;
  // The position in the vector equals the number of the kind, which the casts after the loop
  // depend on.
  for (std::int32_t kind = 0; kind <= 5; ++kind) {
    Settings settings = MakeMCPAlgorithmSettings(static_cast<EMCPSettingsKind>(kind));
    settings->m_nDirectionSectors = 12;
    settings->m_nYearDivisions = 4;
    settings->m_nTimeOfDayDivisions = 6;
    settings->m_bUseCutoff = true;
    // 3.25 is exact in binary, so no rounding in the text forms can blur the comparison.
    settings->m_fCutoffSpeed = 3.25f;
    settings->m_bSeparateDivisionBelowCutoff = false;
    // The quote needs escaping in JSON, the angle brackets and the ampersand in XML.
    settings->m_sAbbreviation = "A\"b<c>&";
    settings->m_nMinimumTimeStepsPerDivision = 9;
    settings->m_uDisplayColor = 0xabcdef;
    settings->m_sQuantityLabel = "Speed";
    all.push_back(std::move(settings));
  }
  // These casts are unchecked: if the kinds were renumbered, they would write to objects of the
  // wrong class.
  static_cast<CMCPAlgorithmSettingsLinear&>(*all[1]).m_bForceZeroIntercept = true;
  static_cast<CMCPAlgorithmSettingsSpeedSort&>(*all[2]).m_fTransitionSpeed = 3.5f;
  static_cast<CMCPAlgorithmSettingsPiecewiseLinear&>(*all[3]).m_nWindSpeedBins = 14;
  auto& matrix = static_cast<CMCPAlgorithmSettingsMatrix&>(*all[4]);
  matrix.m_fReferenceBinSize = 0.5f;
  matrix.m_fTargetBinSize = 0.25f;
  matrix.m_fMovingAverageWindowHours = 6.0f;
  matrix.m_iJPDWindow = 3;
  auto& offset = static_cast<CMCPAlgorithmSettingsConstantOffset&>(*all[5]);
  offset.m_bUseMinimumSpeed = true;
  // A value that three significant digits hold exactly, because the text forms keep no more of
  // this speed.
  offset.m_fMinimumSpeed = 3.0f;
  return all;
}

// Every kind goes through every form. A field missing from a save or a load shows up, since it
// would come back as its default and differ from the changed value.
TEST(MCPAlgorithmSettingsArchive, RoundTripsOfEveryKindThroughTheBase) {
  for (const EForm form : {EForm::BINARY, EForm::JSON, EForm::XML}) {
    for (const Settings& written : ChangedSettingsOfEveryKind()) {
      const std::string text = Write(form, *written);
      const Settings read = Read(form, text);
      ASSERT_NE(read, nullptr);
      const auto what = std::to_string(static_cast<int>(form)) + "/" +
                        std::to_string(static_cast<int>(written->GetSettingsKind()));
      // Dereferencing gives the class of the object itself, so this catches a record that came
      // back as the base or as another subclass.
      EXPECT_EQ(typeid(*read), typeid(*written)) << what;
      // The fields that are never stored keep the defaults of a new object.
      Settings expected = written->Clone();
      // IsEqual compares this field, and the written object has 9. The read object was newly made
      // and nothing stored it, so it has 50.
      expected->m_nMinimumTimeStepsPerDivision = 50;
      // Taken from a new object because the default depends on the kind: the matrix constructor
      // clears it.
      expected->m_bCutoffApplies = MakeMCPAlgorithmSettings(written->GetSettingsKind())->m_bCutoffApplies;
      EXPECT_TRUE(read->IsEqual(*expected)) << what << "\n" << text;
      // IsEqual passes over the colour and the label, so they are checked by themselves.
      EXPECT_EQ(read->m_uDisplayColor, 0u) << what;
      EXPECT_EQ(read->m_sQuantityLabel, "Label") << what;
      // cereal writes no class name when the object is exactly of the pointer's own type, so the
      // base is left out here.
      if (written->GetSettingsKind() != EMCPSettingsKind::BASE) {
        EXPECT_NE(text.find("aeolyx_engine_lib::CMCPAlgorithmSettings"), std::string::npos) << what;
      }
    }
  }
}

// The layout other programs and older files rely on: the class's schema,
// then the base block, then the class's own fields.
TEST(MCPAlgorithmSettingsArchive, BinaryLayoutOfLinearSettings) {
  CMCPAlgorithmSettingsLinear settings;
  settings.m_nDirectionSectors = 12;
  settings.m_nTimeOfDayDivisions = 4;
  settings.m_bUseCutoff = true;
  settings.m_sAbbreviation = "LLS";
  settings.m_bForceZeroIntercept = true;
  // The bytes are spelled out by hand because a round trip would not notice two fields swapped in
  // both save and load.
  std::string expected;
  // The first number is the schema of the linear class, the second that of the base block. No
  // class name comes before them, as the object is saved directly and not through a pointer.
  testing::AppendBytes(expected, std::uint16_t{0});
  testing::AppendBytes(expected, std::uint16_t{0});
  testing::AppendBytes(expected, std::uint64_t{12});
  testing::AppendBytes(expected, std::uint64_t{1});
  testing::AppendBytes(expected, 4.0f);
  // Use cutoff, then the separate division, which is on by default.
  testing::AppendBytes(expected, std::uint8_t{1});
  testing::AppendBytes(expected, std::uint8_t{1});
  testing::AppendText(expected, "LLS");
  testing::AppendBytes(expected, std::uint64_t{4});
  testing::AppendBytes(expected, std::uint8_t{1});
  EXPECT_EQ(testing::SaveBinary(settings), expected);

  CMCPAlgorithmSettingsLinear read;
  // The same bytes are read back, so that the loader is held to the layout as well as the saver.
  testing::LoadBinary(read, expected);
  EXPECT_TRUE(read.IsEqual(settings));
}

TEST(MCPAlgorithmSettingsArchive, NewerBinarySchemasAreRefused) {
  struct Case {
    std::function<std::unique_ptr<CMCPAlgorithmSettings>()> make;
    // The class's number takes two bytes, which puts that of the base block at offset 2. Settings
    // of the base alone have only the block, so theirs is at 0.
    std::size_t schemaOffset;  // 0: the class's, 2: the base block's
    const char* className;
  };
  const auto linear = [] { return std::make_unique<CMCPAlgorithmSettingsLinear>(); };
  const Case cases[] = {
      {linear, 0, "CMCPAlgorithmSettingsLinear"},
      {linear, 2, "CMCPAlgorithmSettings"},
      {[] { return std::make_unique<CMCPAlgorithmSettingsConstantOffset>(); }, 0,
       "CMCPAlgorithmSettingsConstantOffset"},
      {[] { return std::make_unique<CMCPAlgorithmSettingsSpeedSort>(); }, 0, "CMCPAlgorithmSettingsSpeedSort"},
      {[] { return std::make_unique<CMCPAlgorithmSettingsPiecewiseLinear>(); }, 0,
       "CMCPAlgorithmSettingsPiecewiseLinear"},
      {[] { return std::make_unique<CMCPAlgorithmSettingsMatrix>(); }, 0, "CMCPAlgorithmSettingsMatrix"},
      {[] { return std::make_unique<CMCPAlgorithmSettings>(); }, 0, "CMCPAlgorithmSettings"},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<CMCPAlgorithmSettings> settings = c.make();
    std::string bytes = testing::SaveBinary(*settings);
    // Raises the low byte of the schema by one: 0 becomes 1, and for the matrix 1 becomes 2.
    // Everything after it stays valid, so the number alone must cause the refusal.
    bytes[c.schemaOffset] = static_cast<char>(bytes[c.schemaOffset] + 1);
    // The message has to name the class whose number was raised; for the linear record altered at
    // offset 2 that is the base, not the linear class.
    testing::ExpectTooRecent([&] { testing::LoadBinary(*c.make(), bytes); },
                             std::string("The '") + c.className +
                                 "' class had an archive schema too recent for this version of Aeolyte");
  }
}

// The JPD window is kept through every form; a record of schema 0 (written
// before the window was stored) and a text without "jpd_window" read as 1.
TEST(MCPAlgorithmSettingsArchive, JPDWindowKeptAndOlderRecordsReadAsOne) {
  CMCPAlgorithmSettingsMatrix settings;
  settings.m_iJPDWindow = 5;
  for (const EForm form : {EForm::BINARY, EForm::JSON, EForm::XML}) {
    const Settings read = Read(form, Write(form, settings));
    EXPECT_EQ(static_cast<const CMCPAlgorithmSettingsMatrix&>(*read).m_iJPDWindow, 5);
  }
  std::string older = testing::SaveBinary(settings);
  // Makes sure that there is a schema 1 to turn into 0; otherwise the edit below would change
  // nothing and the test would prove nothing.
  ASSERT_EQ(older[0], 1);
  older[0] = 0;
  // Cuts off the JPD window, the last four bytes, leaving the record as schema 0 has it.
  older.resize(older.size() - sizeof(std::int32_t));
  CMCPAlgorithmSettingsMatrix read;
  // Neither 1 nor the stored 5, so that the 1 expected below can only have been set by the load.
  read.m_iJPDWindow = 7;
  testing::LoadBinary(read, older);
  EXPECT_EQ(read.m_iJPDWindow, 1);
  // Shows that the last float before the cut is still read from its right place.
  EXPECT_FLOAT_EQ(read.m_fMovingAverageWindowHours, 3.0f);

  std::string json = Write(EForm::JSON, settings);
  const std::size_t member = json.find("\"jpd_window\"");
  ASSERT_NE(member, std::string::npos);
  // Renames the member instead of removing it, which keeps the commas of the JSON valid. The 5 is
  // still there under the new name, so a result of 1 shows that it was not taken.
  json.replace(member, std::string("\"jpd_window\": 5").size(), "\"jpd_window_x\": 5");
  EXPECT_EQ(static_cast<const CMCPAlgorithmSettingsMatrix&>(*Read(EForm::JSON, json)).m_iJPDWindow, 1);
}

// Text forms read with members left out, bad texts and numbers where a
// text is written now.
TEST(MCPAlgorithmSettingsArchive, TextMembersLeftOutAndBadTexts) {
  // "base_algorithm_settings" with its required members and `more`.
  const auto json = [](const std::string& base, const std::string& more) {
    // The first argument is put before another member and so must end with a comma; the second
    // follows a closed object and must begin with one.
    return R"({"settings": {"base_algorithm_settings": {"abbreviation": "CO", "sectors": 4, "year_divisions": 1, )" +
           base + R"("time_of_day_divisions": 1})" + more + "}}";
  };
  const auto xml = [](const std::string& base, const std::string& more) {
    return "<?xml version=\"1.0\"?><virarurar><settings><base_algorithm_settings><abbreviation>CO</abbreviation>"
           "<sectors>4</sectors><year_divisions>1</year_divisions>" +
           base + "<time_of_day_divisions>1</time_of_day_divisions></base_algorithm_settings>" + more +
           "</settings></virarurar>";
  };
  // One record in both text forms, with the values expected after either is read.
  struct Text {
    const char* what;
    std::string json;
    std::string xml;
    bool useCutoff;
    float cutoff;
    bool separate;
    bool useMinimum;
    float minimum;
  };
  // Where the text is no number the switch is still on and the speed stays at 4, the default. The
  // overflow case uses 1e39 because the largest float is about 3.4e38.
  const Text texts[] = {
      {"no cutoff, separate member present", json(R"("use_separate_division_below_cutoff": false, )", ""),
       xml("<use_separate_division_below_cutoff>false</use_separate_division_below_cutoff>", ""), false, 4.0f,
       false, false, 4.0f},
      {"cutoff without separate member", json(R"("cutoff_speed": 3.5, )", ""),
       xml("<cutoff_speed>3.5</cutoff_speed>", ""), true, 3.5f, true, false, 4.0f},
      {"cutoff as a text", json(R"("cutoff_speed": "5.5", )", ""), xml("<cutoff_speed>5.5e+00</cutoff_speed>", ""),
       true, 5.5f, true, false, 4.0f},
      {"cutoff text with a unit", json(R"("cutoff_speed": "5.5 m/s", )", ""),
       xml("<cutoff_speed>5.5 m/s</cutoff_speed>", ""), true, 4.0f, true, false, 4.0f},
      {"minimum speed text", json("", R"(, "minimum_speed": "3.00")"), xml("", "<minimum_speed>3.00</minimum_speed>"),
       false, 4.0f, true, true, 3.0f},
      {"minimum speed as a number", json("", R"(, "minimum_speed": 2.5)"),
       xml("", "<minimum_speed>2.5</minimum_speed>"), false, 4.0f, true, true, 2.5f},
      {"minimum speed text with more after it", json("", R"(, "minimum_speed": "3.00x")"),
       xml("", "<minimum_speed>3.00x</minimum_speed>"), false, 4.0f, true, true, 4.0f},
      {"minimum speed overflowing", json("", R"(, "minimum_speed": "1e39")"),
       xml("", "<minimum_speed>1e39</minimum_speed>"), false, 4.0f, true, true, 4.0f},
  };
  // Read by a constant-offset object (the member form an algorithm
  // writes) whose switches start the other way, so that kept values show.
  for (const Text& t : texts) {
    for (const EForm form : {EForm::JSON, EForm::XML}) {
      CMCPAlgorithmSettingsConstantOffset settings;
      // Each switch starts opposite to what is expected, so a load that only ever turned it on, or
      // only off, would fail some row.
      settings.m_bUseCutoff = !t.useCutoff;
      settings.m_bUseMinimumSpeed = !t.useMinimum;
      std::istringstream stream(form == EForm::JSON ? t.json : t.xml);
      if (form == EForm::JSON) {
        utilities::CJSONInputArchive ar(stream, true);
        ar(cereal::make_nvp("settings", settings));
      } else {
        cereal::XMLInputArchive ar(stream);
        ar(cereal::make_nvp("settings", settings));
      }
      const std::string what = std::string(t.what) + (form == EForm::JSON ? " (JSON)" : " (XML)");
      EXPECT_EQ(settings.m_nDirectionSectors, 4u) << what;
      EXPECT_EQ(settings.m_bUseCutoff, t.useCutoff) << what;
      // Exact comparison is possible because all the expected speeds, such as 5.5 and 2.5, are
      // exact in binary.
      EXPECT_EQ(settings.m_fCutoffSpeed, t.cutoff) << what;
      EXPECT_EQ(settings.m_bSeparateDivisionBelowCutoff, t.separate) << what;
      EXPECT_EQ(settings.m_bUseMinimumSpeed, t.useMinimum) << what;
      EXPECT_EQ(settings.m_fMinimumSpeed, t.minimum) << what;
    }
  }
}

// The digits are significant digits, not decimals: 3 is written with two decimals, 12.345 with
// one.
TEST(MCPAlgorithmSettingsArchive, MinimumSpeedIsWrittenAsTextOfThreeDigits) {
  struct Case {
    float speed;
    const char* text;
  };
  for (const Case c : {Case{3.0f, "\"3.00\""}, Case{0.0f, "\"0.00\""}, Case{12.345f, "\"12.3\""},
                       Case{1234.4f, "\"1,234\""}}) {
    CMCPAlgorithmSettingsConstantOffset settings;
    settings.m_bUseMinimumSpeed = true;
    settings.m_fMinimumSpeed = c.speed;
    const std::string text = Write(EForm::JSON, settings);
    // The quotes are part of what is looked for, so the speed written as a plain number would not
    // match.
    EXPECT_NE(text.find(std::string("\"minimum_speed\": ") + c.text), std::string::npos) << text;
  }
  // Cleared: no member, and reading it back keeps the switch off with the
  // default speed.
  const std::string cleared = Write(EForm::XML, CMCPAlgorithmSettingsConstantOffset());
  EXPECT_EQ(cleared.find("minimum_speed"), std::string::npos);
  const Settings read = Read(EForm::XML, cleared);
  // The cast throws if the record came back as another class, which fails the test.
  const auto& offset = dynamic_cast<const CMCPAlgorithmSettingsConstantOffset&>(*read);
  EXPECT_FALSE(offset.m_bUseMinimumSpeed);
  EXPECT_EQ(offset.m_fMinimumSpeed, 4.0f);
  // Without use cutoff neither cutoff member is written.
  EXPECT_EQ(Write(EForm::JSON, CMCPAlgorithmSettings()).find("cutoff_speed"), std::string::npos);
}

// Division counts beyond 360, or a grid of more than 2^20 cells, are a
// damaged record in every form (a count of 2^62 sectors with 4 divisions
// of the year would wrap the grid's size to 0); the largest counts read.
TEST(MCPAlgorithmSettingsArchive, DivisionCountsOutOfRangeAreRefused) {
  struct Case {
    std::uint64_t sectors;
    std::uint64_t years;
    std::uint64_t times;
    bool refused;
  };
  // The sixth case passes the limit of 360 on each count and is refused only for its grid, 361 x
  // 360 x 12 = 1559520 cells against 1048576. The seventh has 361 x 12 x 24 = 103968 and reads, as
  // does the row of zeros.
  const Case cases[] = {
      {std::uint64_t{1} << 62, 4, 1, true}, {std::uint64_t{1} << 63, 1, 1, true}, {361, 1, 1, true},
      {1, std::uint64_t{1} << 40, 1, true}, {1, 1, 361, true},                    {360, 360, 12, true},
      {360, 12, 24, false},                 {12, 24, 24, false},                   {0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // Any class would do, since the check sits in the base loaders that all of them call.
    CMCPAlgorithmSettingsSpeedSort settings;
    settings.m_nDirectionSectors = c.sectors;
    settings.m_nYearDivisions = c.years;
    settings.m_nTimeOfDayDivisions = c.times;
    for (const EForm form : {EForm::BINARY, EForm::JSON, EForm::XML}) {
      const std::string what = std::to_string(static_cast<int>(form)) + ": " + std::to_string(c.sectors) + " x " +
                               std::to_string(c.years) + " x " + std::to_string(c.times);
      // Saving checks nothing, so even the refused counts can be written here and the exception
      // comes from reading.
      const std::string text = Write(form, settings);
      try {
        const Settings read = Read(form, text);
        // Reached only when the read succeeded, while the handler below is reached only when it
        // threw; together they test both outcomes against the expected one.
        EXPECT_FALSE(c.refused) << what;
        EXPECT_TRUE(read->IsEqual(settings)) << what;
      } catch (const callbacks::general_exception& e) {
        EXPECT_TRUE(c.refused) << what;
        EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED") << what;
      }
    }
  }
}

TEST(MCPAlgorithmSettingsArchive, SpeedBinCountsOutOfRangeAreRefused) {
  // The largest count allowed, the first one beyond it and the largest the field can hold.
  for (const std::int32_t bins : {100000, 100001, 2147483647}) {
    CMCPAlgorithmSettingsPiecewiseLinear settings;
    settings.m_nWindSpeedBins = bins;
    for (const EForm form : {EForm::BINARY, EForm::JSON, EForm::XML}) {
      const std::string text = Write(form, settings);
      if (bins <= 100000) {
        EXPECT_TRUE(Read(form, text)->IsEqual(settings)) << bins;
      } else {
        EXPECT_THROW(Read(form, text), callbacks::general_exception) << bins;
      }
    }
  }
}

TEST(MCPAlgorithmSettingsArchive, MissingRequiredMembersFail) {
  // In turn: no sectors in the base member, no switch of the linear class, and no base member at
  // all.
  const std::vector<std::pair<EForm, std::string>> damaged = {
      {EForm::JSON, R"({"settings": {"base_algorithm_settings": {"abbreviation": "", "year_divisions": 1,
                     "time_of_day_divisions": 1}, "force_zero_intercept": true}})"},
      {EForm::JSON, R"({"settings": {"base_algorithm_settings": {"abbreviation": "", "sectors": 1,
                     "year_divisions": 1, "time_of_day_divisions": 1}}})"},
      {EForm::XML, "<?xml version=\"1.0\"?><virarurar><settings><force_zero_intercept>true</force_zero_intercept>"
                   "</settings></virarurar>"},
  };
  for (const auto& [form, text] : damaged) {
    // A linear object is needed for the last record: settings of the base alone would accept the
    // missing member and keep their defaults.
    CMCPAlgorithmSettingsLinear settings;
    std::istringstream stream(text);
    if (form == EForm::JSON) {
      utilities::CJSONInputArchive ar(stream, true);
      // The exception is cereal's own for a name it cannot find, not the general_exception thrown
      // for counts out of range.
      EXPECT_THROW(ar(cereal::make_nvp("settings", settings)), cereal::Exception) << text;
    } else {
      cereal::XMLInputArchive ar(stream);
      EXPECT_THROW(ar(cereal::make_nvp("settings", settings)), cereal::Exception) << text;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
