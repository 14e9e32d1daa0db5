/*
 * Compares, stores and reads the control-comparison settings and prepares their sector ratios for
 * display. The binary form carries the detected wedges along with the settings, while the XML form
 * holds just the six user-facing values. Neither keeps the ratios, so GetCorrectedRatiosBySector
 * has sectors to work on only after a calculation in memory.
 */
#include "engine/editing/modifications/corrections/dewi_settings.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kDEWISettingsSchema = 0;
constexpr std::uint16_t kDEWICalculationsSchema = 0;
constexpr double kDEWIAgreement = 1e-4;

bool AgreeDEWI(float a, float b) { return utilities::AreAlmostEqual(a, b, kDEWIAgreement); }

// Written (const settings) or read: the same keys in the same order.
template <typename TArchive, typename TSettings>
void DEWIText(TArchive& ar, TSettings& s) {
  // Both directions share this list, so a key added or renamed here changes writing and reading
  // together.
  ar(cereal::make_nvp("primary_anemometer", s.m_idPrimaryAnemometer),
     cereal::make_nvp("control_anemometer", s.m_idControlAnemometer),
     cereal::make_nvp("WD_column", s.m_idDirectionColumn),
     cereal::make_nvp("shaded_sector_start", s.m_fShadedSectorStart),
     cereal::make_nvp("shaded_sector_end", s.m_fShadedSectorEnd),
     cereal::make_nvp("min_control_speed", s.m_fMinimumControlSpeed));
}

}  // namespace

CDEWISettings::~CDEWISettings() = default;

// The base ratio and the ratios in memory are not compared, so settings with the same wedges stay
// equal after a binary round trip drops the ratios.
bool CDEWISettings::operator==(const CDEWISettings& other) const {
  const CVizadivaTowerShadingPatternDetection& mine = m_Calculations.m_Detection;
  const CVizadivaTowerShadingPatternDetection& theirs = other.m_Calculations.m_Detection;
  return m_idPrimaryAnemometer == other.m_idPrimaryAnemometer &&
         m_idControlAnemometer == other.m_idControlAnemometer && m_idDirectionColumn == other.m_idDirectionColumn &&
         AgreeDEWI(m_fShadedSectorStart, other.m_fShadedSectorStart) &&
         AgreeDEWI(m_fShadedSectorEnd, other.m_fShadedSectorEnd) &&
         AgreeDEWI(m_fMinimumControlSpeed, other.m_fMinimumControlSpeed) && mine.m_RisingWedge == theirs.m_RisingWedge &&
         mine.m_FallingWedge == theirs.m_FallingWedge;
}

void CDEWISettings::save(cereal::BinaryOutputArchive& ar) const {
  ar(kDEWISettingsSchema, m_idPrimaryAnemometer, m_idControlAnemometer, m_idDirectionColumn, m_fShadedSectorStart,
     m_fShadedSectorEnd, m_fMinimumControlSpeed);
  const CVizadivaTowerShadingPatternDetection& detection = m_Calculations.m_Detection;
  // The explicit u16 type fixes the size of the two zeros: a plain 0 would be written as an int,
  // and load would then read the base ratio from the wrong place.
  ar(kDEWICalculationsSchema, std::uint16_t{0}, std::uint16_t{0}, detection.m_fBaseRatio);
  detection.m_RisingWedge.save(ar);
  detection.m_FallingWedge.save(ar);
}

void CDEWISettings::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kDEWISettingsSchema, "CModSettingsCorrectTowerDistortion::CDEWISettings");
  utilities::LoadArchiveText(ar, m_idPrimaryAnemometer);
  utilities::LoadArchiveText(ar, m_idControlAnemometer);
  utilities::LoadArchiveText(ar, m_idDirectionColumn);
  ar(m_fShadedSectorStart, m_fShadedSectorEnd, m_fMinimumControlSpeed);
  // The ratios are not stored: what memory held of another calculation
  // goes with the detection read here.
  m_Calculations.Reset();
  utilities::LoadArchiveSchema(ar, kDEWICalculationsSchema, "CModSettingsCorrectTowerDistortion::CDEWICalculations");
  // Read twice only to move past the two u16 fields; the base ratio follows directly after them.
  std::uint16_t unused = 0;
  ar(unused, unused);
  CVizadivaTowerShadingPatternDetection& detection = m_Calculations.m_Detection;
  ar(detection.m_fBaseRatio);
  detection.m_RisingWedge.load(ar);
  detection.m_FallingWedge.load(ar);
}

void CDEWISettings::save(cereal::XMLOutputArchive& ar) const { DEWIText(ar, *this); }

// Into a copy: a file without one of the keys leaves the settings as they
// were.
void CDEWISettings::load(cereal::XMLInputArchive& ar) {
  // cereal throws on a missing key, which leaves this function before the copy is assigned back.
  CDEWISettings read(*this);
  DEWIText(ar, read);
  *this = read;
}

void CDEWISettings::GetCorrectedRatiosBySector(std::vector<float>& ratios, std::vector<float>& centres) const {
  const CVizadivaRatioBySector& unit = m_Calculations.m_RatioBySector;
  centres = unit.GetSectorMidpoints(true);
  ratios = unit.GetMedians(true);
  // MakeCalculator overwrites the edges it is given, so it gets local copies and a negative start
  // stays stored as the request to detect.
  float start = m_fShadedSectorStart;
  float end = m_fShadedSectorEnd;
  // Without sectors the default calculator runs from 0 to 0, fails IsWideEnough below, and the
  // lists go back as they were read.
  const CDEWICorrectionCalculator calculator =
      unit.m_aBins.empty() ? CDEWICorrectionCalculator() : m_Calculations.MakeCalculator(start, end);
  if (!calculator.IsWideEnough()) {
    return;
  }
  for (std::size_t i = 0; i < ratios.size() && i < centres.size(); ++i) {
    if (ratios[i] > 0.0f && centres[i] >= 0.0f && calculator.IsInside(centres[i])) {
      // Replaces the median outright, without a factor. With edges 350 and 20 and ratios 1.0 and
      // 0.9, the sector centred on 355 becomes 1 - 0.1 * 5 / 30 = 0.983.
      ratios[i] = calculator.GetRatioInside(centres[i]);
    }
  }
}

}  // namespace aeolyx_engine_lib
