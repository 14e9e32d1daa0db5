/*
 * These tests pin how the algorithm settings classes describe, compare, hash and clone themselves,
 * and how the factories and the name parser pick a kind. The description and equality tests are
 * table driven: small helpers build a settings object with a few fields changed, and each row
 * holds the result expected of it. Equality and hash are checked as separate properties, since
 * several rows expect one to differ while the other does not. The failure text carries the row's
 * name or inputs, so a broken row can be found without a debugger.
 */
#include "engine/analysis/mcp/mcp_algorithm_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/columns/hash_accumulator.h"

namespace aeolyx_engine_lib {
namespace {

// A fresh accumulator is used per call, so two results can differ only through what AddToHash
// feeds in.
std::uint64_t Hash(const CMCPAlgorithmSettings& settings) {
  CHashAccumulator hasher;
  settings.AddToHash(hasher);
  return hasher.GetValue();
}

// Builds a default TSettings, lets the callback change it and returns it by value. Callers must
// name TSettings, because it cannot be deduced from a lambda through std::function.
template <typename TSettings>
TSettings With(const std::function<void(TSettings&)>& change) {
  TSettings settings;
  change(settings);
  return settings;
}

TEST(MCPAlgorithmSettings, Descriptions) {
  // The text of default base settings, which the rows for derived kinds extend. The matrix rows
  // spell out their text instead, since the matrix has no time of day line.
  const std::string base = "Direction sectors: 1\nYearly divisions: 1\nTime of day divisions: 1";
  struct Case {
    const char* what;
    std::string description;
    std::string shortDescription;
    std::string expected;
    std::string expectedShort;
  };
  // The speed and two of the switches vary while m_bUseCutoff stays on, so a row without a cutoff
  // line shows that the speed or m_bCutoffApplies suppressed it.
  const auto cutoff = [](float speed, bool separate, bool applies) {
    return With<CMCPAlgorithmSettings>([=](CMCPAlgorithmSettings& s) {
      s.m_bUseCutoff = true;
      s.m_fCutoffSpeed = speed;
      s.m_bSeparateDivisionBelowCutoff = separate;
      s.m_bCutoffApplies = applies;
    });
  };
  // The year divisions reach four digits so that the thousands separator shows: 1234 is expected
  // as 1,234.
  const auto big = With<CMCPAlgorithmSettings>([](CMCPAlgorithmSettings& s) {
    s.m_nDirectionSectors = 12;
    s.m_nYearDivisions = 1234;
    s.m_nTimeOfDayDivisions = 4;
  });
  const auto forced = With<CMCPAlgorithmSettingsLinear>([](auto& s) { s.m_bForceZeroIntercept = true; });
  // More decimals than the text keeps: 3.14159 is expected as 3.142 in both descriptions.
  const auto minimum = With<CMCPAlgorithmSettingsConstantOffset>([](auto& s) {
    s.m_bUseMinimumSpeed = true;
    s.m_fMinimumSpeed = 3.14159f;
  });
  const auto sort = With<CMCPAlgorithmSettingsSpeedSort>([](auto& s) { s.m_fTransitionSpeed = 3.5f; });
  // The two texts format this count differently: 1,200 in the long description, but 1200 in the
  // short one.
  const auto slices = With<CMCPAlgorithmSettingsPiecewiseLinear>([](auto& s) { s.m_nWindSpeedBins = 1200; });
  // The bin sizes test the rounding, 12.345 becoming 12.3 while 0.25 stays whole. The cutoff
  // switch is turned on as well, yet the expected matrix text has no cutoff line.
  const auto matrix = With<CMCPAlgorithmSettingsMatrix>([](auto& s) {
    s.m_nDirectionSectors = 16;
    s.m_nYearDivisions = 1000;
    s.m_fReferenceBinSize = 0.25f;
    s.m_fTargetBinSize = 12.345f;
    s.m_bUseCutoff = true;
  });
  const Case cases[] = {
      {"defaults", CMCPAlgorithmSettings().GetDescription(), CMCPAlgorithmSettings().GetShortDescription(), base, ""},
      {"grouped counts", big.GetDescription(), "",
       "Direction sectors: 12\nYearly divisions: 1,234\nTime of day divisions: 4", ""},
      {"cutoff 4", cutoff(4.0f, true, true).GetDescription(), "",
       base + "\nCutoff speed: 4 m/s\nSeparate subdivision below cutoff", ""},
      {"cutoff 3.5 alone", cutoff(3.5f, false, true).GetDescription(), "", base + "\nCutoff speed: 3.5 m/s", ""},
      {"cutoff 0 is not in effect", cutoff(0.0f, true, true).GetDescription(), "", base, ""},
      {"cutoff does not apply", cutoff(4.0f, true, false).GetDescription(), "", base, ""},
      {"linear", CMCPAlgorithmSettingsLinear().GetDescription(), CMCPAlgorithmSettingsLinear().GetShortDescription(),
       base + "\nForce zero intercept: No", ""},
      {"linear forced", forced.GetDescription(), forced.GetShortDescription(), base + "\nForce zero intercept: Yes",
       ", forcing zero intercept"},
      {"offset", CMCPAlgorithmSettingsConstantOffset().GetDescription(),
       CMCPAlgorithmSettingsConstantOffset().GetShortDescription(), base, ""},
      {"offset with minimum", minimum.GetDescription(), minimum.GetShortDescription(),
       base + "\nMinimum speed: 3.142 m/s", ", minimum speed 3.142 m/s"},
      {"speed sort", CMCPAlgorithmSettingsSpeedSort().GetDescription(),
       CMCPAlgorithmSettingsSpeedSort().GetShortDescription(), base + "\nTransition speed: 1", ", transition speed 1"},
      {"speed sort 3.5", sort.GetDescription(), sort.GetShortDescription(), base + "\nTransition speed: 3.5",
       ", transition speed 3.5"},
      {"slices", CMCPAlgorithmSettingsPiecewiseLinear().GetDescription(),
       CMCPAlgorithmSettingsPiecewiseLinear().GetShortDescription(), base + "\nWind speed bins: 10", base + ", 10 bins"},
      {"many slices", slices.GetDescription(), slices.GetShortDescription(), base + "\nWind speed bins: 1,200",
       base + ", 1200 bins"},
      {"matrix", CMCPAlgorithmSettingsMatrix().GetDescription(), CMCPAlgorithmSettingsMatrix().GetShortDescription(),
       "Direction sectors: 1\nYearly divisions: 1\nReference speed bin size: 1\nTarget speed bin size: 1\n"
       "Moving average window: 3 hrs\nJPD window: 1",
       "1 sectors, 1 yearly divisions, reference bin size 1, target bin size 1, 3hr moving average window, "
       "JPD window 1"},
      {"matrix changed", matrix.GetDescription(), matrix.GetShortDescription(),
       "Direction sectors: 16\nYearly divisions: 1,000\nReference speed bin size: 0.25\nTarget speed bin size: 12.3\n"
       "Moving average window: 3 hrs\nJPD window: 1",
       "16 sectors, 1,000 yearly divisions, reference bin size 0.25, target bin size 12.3, 3hr moving average "
       "window, JPD window 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.description, c.expected) << c.what;
    EXPECT_EQ(c.shortDescription, c.expectedShort) << c.what;
  }
}

// Pairs that differ in one field: whether they compare equal, and whether
// they add the same values to a hash.
TEST(MCPAlgorithmSettings, EqualityAndHash) {
  // The pair is held through base pointers so that a row can compare two different classes.
  struct Case {
    const char* what;
    std::unique_ptr<CMCPAlgorithmSettings> a;
    std::unique_ptr<CMCPAlgorithmSettings> b;
    bool equal;
    // Independent of equal: a field may be compared but left out of the hash, or compared with a
    // tolerance but hashed exactly.
    bool sameHash;
  };
  const auto base = [](const std::function<void(CMCPAlgorithmSettings&)>& change) {
    auto settings = std::make_unique<CMCPAlgorithmSettings>();
    change(*settings);
    return settings;
  };
  // Both sides of a cutoff row have the switch on, so the speed is the only difference between
  // them.
  const auto cutoff = [&](float speed) {
    return base([=](CMCPAlgorithmSettings& s) {
      s.m_fCutoffSpeed = speed;
      s.m_bUseCutoff = true;
    });
  };
  // The unique_ptr members make Case movable but not copyable, so the rows are pushed one at a
  // time; an initializer list would have to copy them.
  std::vector<Case> cases;
  // Colour and label count in neither the comparison nor the hash. ClonesKeepClassAndEveryField
  // therefore has to check them by themselves.
  cases.push_back({"colour and label", base([](auto&) {}), base([](CMCPAlgorithmSettings& s) {
                     s.m_uDisplayColor = 0xff;
                     s.m_sQuantityLabel = "Speed";
                   }),
                   true, true});
  // This row and the next three change fields that equality sees but the hash leaves out, so equal
  // hashes do not prove equal settings.
  cases.push_back(
      {"time of day", base([](auto&) {}), base([](CMCPAlgorithmSettings& s) { s.m_nTimeOfDayDivisions = 4; }), false,
       true});
  cases.push_back({"abbreviation", base([](auto&) {}),
                   base([](CMCPAlgorithmSettings& s) { s.m_sAbbreviation = "X"; }), false, true});
  cases.push_back({"minimum steps", base([](auto&) {}),
                   base([](CMCPAlgorithmSettings& s) { s.m_nMinimumTimeStepsPerDivision = 8; }), false, true});
  cases.push_back({"cutoff applies", base([](auto&) {}),
                   base([](CMCPAlgorithmSettings& s) { s.m_bCutoffApplies = false; }), false, true});
  cases.push_back(
      {"sectors", base([](auto&) {}), base([](CMCPAlgorithmSettings& s) { s.m_nDirectionSectors = 12; }), false,
       false});
  // Within the comparison's tolerance, and both speeds hash as 4000 thousandths.
  cases.push_back({"cutoff 4.0003", cutoff(4.0f), cutoff(4.0003f), true, true});
  // The thousandths are cut off, not rounded: 4.0009 gives 4000.9 and hashes as 4000, like 4.0,
  // although the two speeds no longer compare equal.
  cases.push_back({"cutoff 4.0009 hashes in thousandths", cutoff(4.0f), cutoff(4.0009f), false, true});
  cases.push_back({"cutoff 4.001", cutoff(4.0f), cutoff(4.001f), false, false});
  // A purely relative tolerance would call these unequal, so the row holds the comparison to an
  // absolute allowance near zero.
  cases.push_back({"cutoff 0 and 0.00005", cutoff(0.0f), cutoff(0.00005f), true, true});
  // NaN never compares equal, even to another NaN, but both sides still have to add the same value
  // to the hash.
  cases.push_back({"cutoff NaN", cutoff(NAN), cutoff(NAN), false, true});
  cases.push_back({"kinds", std::make_unique<CMCPAlgorithmSettingsLinear>(),
                   std::make_unique<CMCPAlgorithmSettingsConstantOffset>(), false, false});
  // The class alone makes these unequal. The hashes agree, so default linear settings add nothing
  // that tells them from the base.
  cases.push_back(
      {"base and linear", std::make_unique<CMCPAlgorithmSettings>(), std::make_unique<CMCPAlgorithmSettingsLinear>(),
       false, true});
  auto forced = std::make_unique<CMCPAlgorithmSettingsLinear>();
  forced->m_bForceZeroIntercept = true;
  cases.push_back({"forced", std::make_unique<CMCPAlgorithmSettingsLinear>(), std::move(forced), false, true});
  auto minimum = std::make_unique<CMCPAlgorithmSettingsConstantOffset>();
  minimum->m_fMinimumSpeed = 5.0f;
  // The minimum speed counts in both equality and hash, even though the switch that uses it is not
  // turned on here.
  cases.push_back(
      {"minimum speed", std::make_unique<CMCPAlgorithmSettingsConstantOffset>(), std::move(minimum), false, false});
  auto sort = std::make_unique<CMCPAlgorithmSettingsSpeedSort>();
  sort->m_fTransitionSpeed = 1.00001f;
  // Unlike the cutoff, this speed has no tolerance: 1.00001 already differs from the default of 1.
  // It is not part of the hash.
  cases.push_back({"transition speed exactly", std::make_unique<CMCPAlgorithmSettingsSpeedSort>(), std::move(sort),
                   false, true});
  auto bins = std::make_unique<CMCPAlgorithmSettingsPiecewiseLinear>();
  bins->m_nWindSpeedBins = 12;
  cases.push_back({"bins", std::make_unique<CMCPAlgorithmSettingsPiecewiseLinear>(), std::move(bins), false, true});
  auto nearBin = std::make_unique<CMCPAlgorithmSettingsMatrix>();
  nearBin->m_fReferenceBinSize = 1.00005f;
  // Bin sizes are compared with a tolerance, so 1.00005 matches the default of 1, and the hash
  // agrees. The next row's 1.001 is outside it.
  cases.push_back({"bin 1.00005", std::make_unique<CMCPAlgorithmSettingsMatrix>(), std::move(nearBin), true, true});
  auto farBin = std::make_unique<CMCPAlgorithmSettingsMatrix>();
  farBin->m_fReferenceBinSize = 1.001f;
  cases.push_back({"bin 1.001", std::make_unique<CMCPAlgorithmSettingsMatrix>(), std::move(farBin), false, false});
  auto window = std::make_unique<CMCPAlgorithmSettingsMatrix>();
  window->m_fMovingAverageWindowHours = 3.00001f;
  // The window is compared with a tolerance but hashed by its exact float value, so settings that
  // compare equal can hash differently here.
  cases.push_back({"window hashed as a float", std::make_unique<CMCPAlgorithmSettingsMatrix>(), std::move(window),
                   true, false});
  auto jpd = std::make_unique<CMCPAlgorithmSettingsMatrix>();
  jpd->m_iJPDWindow = 2;
  cases.push_back({"JPD window", std::make_unique<CMCPAlgorithmSettingsMatrix>(), std::move(jpd), false, false});

  for (const Case& c : cases) {
    // Equality is asked from both sides, a against b and then b against a, so a comparison that
    // looks only at its own class's fields would show up.
    EXPECT_EQ(c.a->IsEqual(*c.b), c.equal) << c.what;
    EXPECT_EQ(*c.b == *c.a, c.equal) << c.what;
    EXPECT_EQ(*c.a != *c.b, !c.equal) << c.what;
    EXPECT_EQ(Hash(*c.a) == Hash(*c.b), c.sameHash) << c.what;
  }
}

// The hash of the base values, folded by hand from their bytes: sectors
// and year divisions as 8 bytes, the cutoff in thousandths as 4, the two
// switches as 1 each.
TEST(MCPAlgorithmSettings, HashFoldsTheBaseValuesInOrder) {
  CMCPAlgorithmSettings settings;
  settings.m_nDirectionSectors = 12;
  // The cutoff speed is hashed even though the test does not turn the cutoff on: 3.5 m/s is added
  // as 3500.
  settings.m_fCutoffSpeed = 3.5f;
  CHashAccumulator expected;
  // The explicit types matter, because the width of each value decides how many bytes are folded
  // in. The order must match AddToHash too.
  expected.Add(std::uint64_t{12});
  expected.Add(std::uint64_t{1});
  expected.Add(std::int32_t{3500});
  expected.Add(false);
  expected.Add(true);
  EXPECT_EQ(Hash(settings), expected.GetValue());
}

TEST(MCPAlgorithmSettings, ClonesKeepClassAndEveryField) {
  std::vector<std::unique_ptr<CMCPAlgorithmSettings>> originals;
  // The kinds are created in numeric order, so an index into originals is also the kind's number.
  // The casts of originals[4] to the matrix class rely on this.
  for (std::int32_t kind = 0; kind <= 5; ++kind) {
    originals.push_back(MakeMCPAlgorithmSettings(static_cast<EMCPSettingsKind>(kind)));
    CMCPAlgorithmSettings& settings = *originals.back();
    settings.m_nMinimumTimeStepsPerDivision = 8;
    settings.m_uDisplayColor = 0x123456;
    settings.m_sQuantityLabel = "Speed";
    // Flipped rather than set, so the value differs from the default whichever default the kind
    // has.
    settings.m_bCutoffApplies = !settings.m_bCutoffApplies;
  }
  static_cast<CMCPAlgorithmSettingsMatrix&>(*originals[4]).m_iJPDWindow = 5;
  for (const auto& original : originals) {
    const std::unique_ptr<CMCPAlgorithmSettings> clone = original->Clone();
    EXPECT_EQ(clone->GetSettingsKind(), original->GetSettingsKind());
    // Dereferencing makes typeid report the dynamic class, which catches a derived class whose
    // Clone would return a plain base object.
    EXPECT_EQ(typeid(*clone), typeid(*original));
    EXPECT_TRUE(clone->IsEqual(*original));
    // IsEqual ignores the colour and the label, so a clone that lost them would pass the check
    // above.
    EXPECT_EQ(clone->m_uDisplayColor, 0x123456u);
    EXPECT_EQ(clone->m_sQuantityLabel, "Speed");
    EXPECT_EQ(clone->GetDescription(), original->GetDescription());
  }
  // The temporary clone lives until the end of the full expression, so the reference into it is
  // still valid when the field is read.
  EXPECT_EQ(static_cast<CMCPAlgorithmSettingsMatrix&>(*originals[4]->Clone()).m_iJPDWindow, 5);
}

TEST(MCPAlgorithmSettings, CutoffInEffectAndTheSeparateDivision) {
  struct Case {
    std::uint64_t sectors;
    bool applies;
    bool use;
    float speed;
    bool separate;
    bool inEffect;
    bool division;
  };
  // The cutoff is in effect only when it applies, is used and has a speed above 0. The separate
  // division also needs its own switch and at least one sector: with 0 sectors the cutoff stays in
  // effect but there is no division.
  for (const Case c : {Case{12, true, true, 4.0f, true, true, true}, Case{12, true, true, 4.0f, false, true, false},
                       Case{12, true, true, 0.0f, true, false, false}, Case{12, false, true, 4.0f, true, false, false},
                       Case{12, true, false, 4.0f, true, false, false}, Case{0, true, true, 4.0f, true, true, false},
                       Case{1, true, true, 4.0f, true, true, true}}) {
    CMCPAlgorithmSettings settings;
    settings.m_nDirectionSectors = c.sectors;
    settings.m_bCutoffApplies = c.applies;
    settings.m_bUseCutoff = c.use;
    settings.m_fCutoffSpeed = c.speed;
    settings.m_bSeparateDivisionBelowCutoff = c.separate;
    EXPECT_EQ(settings.IsCutoffInEffect(), c.inEffect) << c.sectors << c.applies << c.use << c.speed;
    EXPECT_EQ(settings.HasSeparateBelowCutoffDivision(), c.division) << c.sectors << c.applies << c.use << c.speed;
  }
}

TEST(MCPAlgorithmSettings, DefaultSettingsOfEveryMethod) {
  // Walks the method table itself, so a method added there is tested without a change here.
  for (const SMCPMethod& method : kMCPMethods) {
    const std::unique_ptr<CMCPAlgorithmSettings> settings = MakeDefaultMCPAlgorithmSettings(method.m_eAlgorithm);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetSettingsKind(), method.m_eSettingsKind);
    EXPECT_EQ(settings->m_sAbbreviation, method.m_sDefaultAbbreviation);
    // The matrix time series is the one method whose default settings switch the cutoff off as not
    // applicable.
    EXPECT_EQ(settings->m_bCutoffApplies, method.m_eAlgorithm != EMCPAlgorithm::MATRIX_TIME_SERIES);
  }
  // A number without a method yields null rather than an exception, so callers have to check the
  // result.
  EXPECT_EQ(MakeDefaultMCPAlgorithmSettings(static_cast<EMCPAlgorithm>(9)), nullptr);
  EXPECT_EQ(MakeDefaultMCPAlgorithmSettings(EMCPAlgorithm::UNKNOWN), nullptr);
}

TEST(MCPAlgorithmSettings, StoredAlgorithmTypes) {
  EXPECT_EQ(GetStoredMCPAlgorithmType("WEIBULL_FIT"), EMCPAlgorithm::WEIBULL_FIT);
  EXPECT_EQ(GetStoredMCPAlgorithmType("CONSTANT_OFFSET"), EMCPAlgorithm::CONSTANT_OFFSET);
  for (const char* name : {"<unknown>", "LINEAR", ""}) {
    try {
      GetStoredMCPAlgorithmType(name);
      // Reached only if the call did not throw. The try block is used instead of EXPECT_THROW
      // because the message, detail and code are checked as well.
      ADD_FAILURE() << name;
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_XML_FILE_FAILED_TO_PARSE_FILE");
      EXPECT_EQ(e.GetDetail(), "Unknown MCP algorithem type.");
      EXPECT_EQ(e.GetCode(), 3);
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
