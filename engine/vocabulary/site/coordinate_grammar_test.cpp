// The place grammar, driven by its own generator: every form it accepts,
// written for known places, reads back within the form's precision; every
// break of every form is refused or still reads the same place, never
// another one. Elevations alike.

#include "engine/vocabulary/site/coordinate_grammar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/vocabulary/site/elevation_text.h"
#include "engine/vocabulary/site/place_spellings_test_generator.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::place_spellings;

// A refused text comes back as nullopt and so stays distinct from a place at 0 degrees. The flag
// picks the axis, so the same text can read as a longitude and be refused as a latitude.
std::optional<double> Read(const std::string& text, bool latitude) {
  const std::optional<SCoordinateText> read = ReadCoordinateText(text, latitude);
  return read ? std::optional<double>(read->SignedDegrees()) : std::nullopt;
}

// The ASSERT stops the whole test at the first refused spelling, because there is no value to
// compare after it. A value that is off only fails its own EXPECT and the loops go on.
TEST(CoordinateGrammar, EveryFormReadsItsPlace) {
  for (const bool latitude : {true, false}) {
    for (const SForm& form : AllForms()) {
      for (const SSpelling& spelling : Spellings(form, latitude)) {
        SCOPED_TRACE(spelling.m_sForm + ": " + spelling.m_sText);
        const std::optional<double> read = Read(spelling.m_sText, latitude);
        ASSERT_TRUE(read.has_value());
        EXPECT_NEAR(*read, spelling.m_dValue, spelling.m_dTolerance);
      }
    }
  }
}

// A refusal passes without any check. Only a broken text that still reads is compared, and with
// the tolerance of the unbroken spelling, so a break may lose the place but must not move it.
TEST(CoordinateGrammar, EveryBreakOfEveryFormIsRefusedOrReadsTheSamePlace) {
  for (const bool latitude : {true, false}) {
    for (const SForm& form : AllForms()) {
      for (const SSpelling& spelling : Spellings(form, latitude)) {
        for (const SBroken& broken : Breaks(form, spelling.m_dValue, latitude)) {
          SCOPED_TRACE(spelling.m_sForm + ", " + broken.m_sBreak + ": " + broken.m_sText);
          if (const std::optional<double> read = Read(broken.m_sText, latitude)) {
            EXPECT_NEAR(*read, spelling.m_dValue, spelling.m_dTolerance);
          }
        }
      }
    }
  }
}

// A latitude and a longitude of any two forms in one text: read both, by
// their hemispheres in either order, or the latitude first when neither has
// one; a hemisphere on one alone, or a comma between numbers of decimal
// commas, could split the text more than one way and refuses it.
TEST(CoordinateGrammar, PairsOfEveryFormReadBothCoordinates) {
  const std::vector<SForm> forms = AllForms();
  const std::size_t count = forms.size();
  for (std::size_t i = 0; i < count; ++i) {
    const SForm& latitudeForm = forms[i];
    // Each form meets one partner instead of all of them, which keeps the run linear in the number
    // of forms. With 10 forms, 0 would pair with 3, 1 with 0 and 2 with 7. As long as 7 does not
    // divide the count, each form also serves once as the longitude.
    const SForm& longitudeForm = forms[(i * 7 + 3) % count];
    const SSpelling latitude = FirstSpelling(latitudeForm, true);
    const SSpelling longitude = FirstSpelling(longitudeForm, false);
    // This relies on the order of the SSigning enumerators: WORD_BEFORE and those after it count
    // as naming a hemisphere. A new kind has to be placed on the right side of it, or the expected
    // refusals below come out wrong.
    const auto isNamed = [](const SForm& form) {
      return Signings()[static_cast<std::size_t>(form.m_iSigning)].m_eKind >= SSigning::WORD_BEFORE;
    };
    const bool named = isNamed(latitudeForm) && isNamed(longitudeForm);
    const bool oneNamed = isNamed(latitudeForm) != isNamed(longitudeForm);
    for (const char* separator : {" ", ", ", "; "}) {
      // One form with a decimal comma is enough to make the comma separator ambiguous. The blank
      // and the semicolon stay readable for the same two forms.
      const bool commas = std::string(separator) == ", " && (latitudeForm.m_bComma || longitudeForm.m_bComma);
      const bool refused = commas || oneNamed;
      std::vector<std::string> texts = {latitude.m_sText + separator + longitude.m_sText};
      // The swapped order is tried only when both texts carry a hemisphere. Without one the first
      // number is taken as the latitude, so a swapped text would mean another place.
      if (named) {
        texts.push_back(longitude.m_sText + separator + latitude.m_sText);
      }
      for (const std::string& text : texts) {
        SCOPED_TRACE(latitude.m_sForm + " / " + longitude.m_sForm + ": " + text);
        const std::optional<SCoordinatePairText> read = ReadCoordinatePairText(text);
        // The comparison works both ways: an ambiguous text that reads fails just as a clear text
        // that is refused.
        ASSERT_EQ(read.has_value(), !refused);
        if (read) {
          EXPECT_NEAR(read->m_latitude.SignedDegrees(), latitude.m_dValue, latitude.m_dTolerance);
          EXPECT_NEAR(read->m_longitude.SignedDegrees(), longitude.m_dValue, longitude.m_dTolerance);
        }
      }
    }
  }
}

// What a file writes that reads another place when a piece of it is taken.
TEST(CoordinateGrammar, PiecesAreNeverTaken) {
  // An empty degrees entry means that the text must be refused. Literals are split after a byte
  // escape wherever a hex digit follows, since \xB0 directly before 30 would be taken as one
  // longer escape.
  const struct {
    const char* text;
    bool latitude;
    std::optional<double> degrees;
  } cases[] = {
      {"\xE2\x88\x92" "33.925", true, -33.925},
      {"\xE2\x80\x93" "18.42", false, -18.42},
      {"45.5 N 7.5 E", true, std::nullopt},
      {"45.5N 7.5E", true, std::nullopt},
      {"45:30:15N", true, 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
      {"-7:30:00", false, -7.5},
      {"45.5.5N", true, std::nullopt},
      {"0\xC2\xB0" "60'0\"N", true, std::nullopt},
      {"7.5 Oeste", false, -7.5},
      {"7.5 O", false, std::nullopt},
      {"7.5 Q", false, std::nullopt},
      {"-33.925 N", true, std::nullopt},
      {"-33.925 S", true, -33.925},
      {"45.12345 7.5", true, std::nullopt},
      {"45.12345 (WGS 84)", true, 45.12345},
      {"45.12345 WGS84", true, std::nullopt},
      {"-33.5 EPSG:4326", true, std::nullopt},
      {"45 NAD 30", true, std::nullopt},
      // Packed degrees, minutes and seconds.
      {"453012", true, 45.0 + 30.0 / 60.0 + 12.0 / 3600.0},
      {"0071500", false, 7.25},
      {"-0071500", false, -7.25},
      {"453012,5N", true, 45.0 + 30.0 / 60.0 + 12.5 / 3600.0},
      {"4530125", true, std::nullopt},
      {"456012", true, std::nullopt},
      {"1793000 W", false, -179.5},
      {"453012 7", true, std::nullopt},
      {"453012\xC2\xB0", true, std::nullopt},
      // Marks and words people write.
      {"45\xC2\xB0" "30\xE2\x80\x99" "15\xE2\x80\x9D N", true, 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
      {"45\xCB\x9A" "30\xC2\xB4" "15\xC2\xB4\xC2\xB4 S", true, -(45.0 + 30.0 / 60.0 + 15.0 / 3600.0)},
      {"45\xB0" "30\xB4" "15\"", true, 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
      {"45 deg 30 min 15 sec N", true, 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
      {"45.5 degrees N", true, 45.5},
      {"45deg30'", true, 45.5},
      {"Lat. 45.5 N.", true, 45.5},
      {"Long.: 7.5 W.", false, -7.5},
      {"7.5 Ovest", false, -7.5},
      {"7.5 Leste", false, 7.5},
      {"33.9 Sul", true, -33.9},
      {"33.9 S\xC3\xBC" "d", true, -33.9},
      {"45.5 N..", true, std::nullopt},
      {"45.5 X.", true, std::nullopt},
      {"45.5 (note)", true, std::nullopt},
      {"Lat: 45.5", true, 45.5},
      {"Lon: 45.5", true, std::nullopt},
      {"W073.2000", false, -73.2},
      {"45d30m15sN", true, 45.0 + 30.0 / 60.0 + 15.0 / 3600.0},
      {"45d30m15S", true, -(45.0 + 30.0 / 60.0 + 15.0 / 3600.0)},
      {"90", true, 90.0},
      {"180", false, 180.0},
      {"", true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> read = Read(c.text, c.latitude);
    // Both must agree on whether there is a value before either optional is dereferenced below.
    ASSERT_EQ(read.has_value(), c.degrees.has_value());
    if (read) {
      // The expected values are worked out from the same whole parts as the text, so only
      // floating-point rounding may differ. A billionth of a degree is about a tenth of a
      // millimetre on the ground.
      EXPECT_NEAR(*read, *c.degrees, 1e-9);
    }
  }
  // The break before E is needed because E is a hex digit; S is not one and can follow its escape
  // directly.
  const std::optional<SCoordinatePairText> cell = ReadCoordinatePairText("33.925\xC2\xB0S 18.42\xC2\xB0" "E");
  ASSERT_TRUE(cell.has_value());
  EXPECT_NEAR(cell->m_latitude.SignedDegrees(), -33.925, 1e-9);
  EXPECT_NEAR(cell->m_longitude.SignedDegrees(), 18.42, 1e-9);
  // Cut in the middle this is 45.5 and 7.5 degrees, but 45 followed by 30 degrees 7 minutes 30
  // seconds is a pair as well.
  EXPECT_FALSE(ReadCoordinatePairText("45 30 7 30").has_value()) << "split two ways";
  // Both halves name a latitude, so no longitude is left for the pair.
  EXPECT_FALSE(ReadCoordinatePairText("45.5 N 7.5 N").has_value());
}

// Brings a reading to the metres in which the spellings state their value: 1000 feet become 304.8.
// Kilometres need no case here, since the parser has already multiplied them by 1000 and reports
// metres.
double Metres(const SElevationText& read) {
  return read.m_fValue * (read.m_iUnit == ToCode(EUnit::FEET) ? 0.3048 : 1.0);
}

// The reading is held in a float, so each tolerance also has to cover float rounding. Breaks
// follow the same rule as for coordinates: refusal passes, and a reading must give the same height
// once both are in metres.
TEST(ElevationGrammar, EverySpellingReadsItsElevationAndEveryBreakIsRefusedOrTheSame) {
  for (const SSpelling& spelling : ElevationSpellings()) {
    SCOPED_TRACE(spelling.m_sText);
    const std::optional<SElevationText> read = ParseElevationText(spelling.m_sText);
    ASSERT_TRUE(read.has_value());
    EXPECT_NEAR(Metres(*read), spelling.m_dValue, spelling.m_dTolerance);
    for (const SBroken& broken : ElevationBreaks(spelling)) {
      SCOPED_TRACE(broken.m_sBreak + ": " + broken.m_sText);
      if (const std::optional<SElevationText> again = ParseElevationText(broken.m_sText)) {
        EXPECT_NEAR(Metres(*again), spelling.m_dValue, spelling.m_dTolerance);
      }
    }
  }
}

}  // namespace
