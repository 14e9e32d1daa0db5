/*
 * Stores the anemometer pairs in two forms and compares and selects them. The binary form nests:
 * the settings write their schema, the pairs and the shading switch, and each pair writes its
 * choices followed by the saved results of its calculation. Binary data carries no names, so each
 * load has to read in exactly the order of its save. The XML form carries only each pair's switch
 * and three column names. Per-step values go into neither.
 */
#include "engine/editing/modifications/corrections/annex_s_settings.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/text_archive_lists.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// Each number is written ahead of the part it describes and handed to LoadArchiveSchema when that
// part is read, so the parts are versioned separately.
constexpr std::uint16_t kAnnexSSettingsSchema = 0;
constexpr std::uint16_t kAnnexSPairSchema = 0;
constexpr std::uint16_t kAnnexSCalculationsSchema = 0;
constexpr std::uint16_t kRegressionSchema = 0;
constexpr double kAnnexSAgreement = 1e-4;
// Schemas 2 + 2 + 2, the switch 1, three text lengths 24, valid 1, count 8
// and five floats 20.
constexpr std::uint64_t kLeastPairBytes = 60;

// Shared by saving and loading. Renaming one makes existing XML files lose that item silently,
// because loading skips keys it does not find.
constexpr const char* kAnnexSPairsKey = "sensor_pairs";
constexpr const char* kAnnexSCorrectKey = "correct_this_pair";
constexpr const char* kAnnexSPrimaryKey = "primary_anemometer";
constexpr const char* kAnnexSControlKey = "control_anemometer";
constexpr const char* kAnnexSDirectionKey = "WD_column";

bool AgreeAnnexS(float a, float b) { return utilities::AreAlmostEqual(a, b, kAnnexSAgreement); }

// cereal throws when asked for a name that is not there, so the key is looked up first. A missing
// one leaves the value as it was.
template <typename TValue>
void LoadOptionalAnnexS(cereal::XMLInputArchive& ar, const char* key, TValue& value) {
  if (utilities::HasKey(ar, key)) {
    ar(cereal::make_nvp(key, value));
  }
}

}  // namespace

CAnnexSAnemometerPairSettingsAndCalculations::~CAnnexSAnemometerPairSettingsAndCalculations() = default;

bool CAnnexSAnemometerPairSettingsAndCalculations::operator==(
    const CAnnexSAnemometerPairSettingsAndCalculations& other) const {
  // Only what the binary form keeps of a calculation is compared. A pair read back can therefore
  // equal the one saved although its per-step lists are empty. Amplitude and phase need only agree
  // within a tolerance.
  const CAnnexSCalculations& mine = m_Calculations;
  const CAnnexSCalculations& theirs = other.m_Calculations;
  return m_bCorrectThisPair == other.m_bCorrectThisPair && m_idPrimaryAnemometer == other.m_idPrimaryAnemometer &&
         m_idControlAnemometer == other.m_idControlAnemometer && m_idDirectionColumn == other.m_idDirectionColumn &&
         mine.m_Regression.IsEqual(theirs.m_Regression) && AgreeAnnexS(mine.m_fAmplitude, theirs.m_fAmplitude) &&
         AgreeAnnexS(mine.m_fPhase, theirs.m_fPhase);
}

void CAnnexSAnemometerPairSettingsAndCalculations::save(cereal::BinaryOutputArchive& ar) const {
  const CRegressionResultsBasic& regression = m_Calculations.m_Regression;
  // The switch goes out as one byte of 0 or 1, the form that LoadBool reads back.
  ar(kAnnexSPairSchema, static_cast<std::uint8_t>(m_bCorrectThisPair ? 1 : 0), m_idPrimaryAnemometer,
     m_idControlAnemometer, m_idDirectionColumn);
  // Two schema numbers stand in a row because the regression is the first member of the
  // calculation: the outer number comes first, then the inner one.
  ar(kAnnexSCalculationsSchema, kRegressionSchema, static_cast<std::uint8_t>(regression.m_bValid ? 1 : 0),
     regression.m_iCount, regression.m_fSlope, regression.m_fIntercept, regression.m_fR2);
  ar(m_Calculations.m_fAmplitude, m_Calculations.m_fPhase);
}

void CAnnexSAnemometerPairSettingsAndCalculations::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kAnnexSPairSchema,
                               "CModSettingsCorrectTowerDistortion::CAnnexSAnemometerPairSettingsAndCalculations");
  utilities::LoadBool(ar, m_bCorrectThisPair);
  utilities::LoadArchiveText(ar, m_idPrimaryAnemometer);
  utilities::LoadArchiveText(ar, m_idControlAnemometer);
  utilities::LoadArchiveText(ar, m_idDirectionColumn);
  // A stored calculation stands for the one made with these columns; what
  // memory held of an earlier one goes.
  m_Calculations.Reset();
  utilities::LoadArchiveSchema(ar, kAnnexSCalculationsSchema, "CModSettingsCorrectTowerDistortion::CAnnexSCalculations");
  CRegressionResultsBasic& regression = m_Calculations.m_Regression;
  utilities::LoadArchiveSchema(ar, kRegressionSchema, "CRegressionResultsBasic");
  utilities::LoadBool(ar, regression.m_bValid);
  ar(regression.m_iCount, regression.m_fSlope, regression.m_fIntercept, regression.m_fR2);
  // The step lists stay empty after loading, so IsCalculated() is false: the regression and wave
  // can be read, but corrected residuals need a new Calculate first.
  ar(m_Calculations.m_fAmplitude, m_Calculations.m_fPhase);
}

CAnnexSSettings::~CAnnexSSettings() = default;

void CAnnexSSettings::save(cereal::BinaryOutputArchive& ar) const {
  ar(kAnnexSSettingsSchema);
  SavePairsAndSwitch(ar);
}

void CAnnexSSettings::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kAnnexSSettingsSchema, "CModSettingsCorrectTowerDistortion::CAnnexSSettings");
  LoadPairsAndSwitch(ar);
}

// Writes no schema number of its own; save() puts that in front.
void CAnnexSSettings::SavePairsAndSwitch(cereal::BinaryOutputArchive& ar) const {
  // Cast to a fixed 64 bits, so the layout does not depend on the platform's size_t.
  ar(static_cast<std::uint64_t>(m_aPairs.size()));
  for (const CAnnexSAnemometerPairSettingsAndCalculations& pair : m_aPairs) {
    pair.save(ar);
  }
  ar(static_cast<std::uint8_t>(m_bIncludeShadedData ? 1 : 0));
}

void CAnnexSSettings::LoadPairsAndSwitch(cereal::BinaryInputArchive& ar) {
  // The least size of a pair goes along with the count: ten pairs, for example, take at least 600
  // bytes. Pairs that were already in the list are kept by resize, but load() then overwrites
  // their settings and resets their calculations.
  m_aPairs.resize(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kLeastPairBytes)));
  for (CAnnexSAnemometerPairSettingsAndCalculations& pair : m_aPairs) {
    pair.load(ar);
  }
  utilities::LoadBool(ar, m_bIncludeShadedData);
}

// Regression, amplitude, phase and the shading switch are not written here.
void CAnnexSSettings::save(cereal::XMLOutputArchive& ar) const {
  utilities::SaveTextList(ar, kAnnexSPairsKey, m_aPairs,
                          [](cereal::XMLOutputArchive& out, const CAnnexSAnemometerPairSettingsAndCalculations& pair) {
                            out(cereal::make_nvp(kAnnexSCorrectKey, pair.m_bCorrectThisPair),
                                cereal::make_nvp(kAnnexSPrimaryKey, pair.m_idPrimaryAnemometer),
                                cereal::make_nvp(kAnnexSControlKey, pair.m_idControlAnemometer),
                                cereal::make_nvp(kAnnexSDirectionKey, pair.m_idDirectionColumn));
                          });
}

void CAnnexSSettings::load(cereal::XMLInputArchive& ar) {
  // Without the list the present pairs stay untouched, which differs from a list that is there but
  // empty.
  if (!utilities::HasKey(ar, kAnnexSPairsKey)) {
    return;
  }
  // The first callback sizes the vector before any element is read, and the second depends on that
  // when it indexes m_aPairs. kMostTextPairs is passed as the limit on the count.
  utilities::LoadTextList(
      ar, kAnnexSPairsKey, kMostTextPairs, [this](std::size_t count) { m_aPairs.resize(count); },
      [this](cereal::XMLInputArchive& in, std::size_t i) {
        CAnnexSAnemometerPairSettingsAndCalculations& pair = m_aPairs[i];
        LoadOptionalAnnexS(in, kAnnexSCorrectKey, pair.m_bCorrectThisPair);
        LoadOptionalAnnexS(in, kAnnexSPrimaryKey, pair.m_idPrimaryAnemometer);
        LoadOptionalAnnexS(in, kAnnexSControlKey, pair.m_idControlAnemometer);
        LoadOptionalAnnexS(in, kAnnexSDirectionKey, pair.m_idDirectionColumn);
      });
}

// Returns copies in list order, calculations included, so changing them does not reach m_aPairs.
// The result is empty when no pair is switched on.
std::vector<CAnnexSAnemometerPairSettingsAndCalculations> CAnnexSSettings::GetSelectedPairs() const {
  std::vector<CAnnexSAnemometerPairSettingsAndCalculations> selected;
  for (const CAnnexSAnemometerPairSettingsAndCalculations& pair : m_aPairs) {
    if (pair.m_bCorrectThisPair) {
      selected.push_back(pair);
    }
  }
  return selected;
}

}  // namespace aeolyx_engine_lib
