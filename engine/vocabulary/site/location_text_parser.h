#pragma once
// Reads a geographic position out of free text the user types: a UTM
// position, or a latitude and longitude pair, as
// degrees with minutes and seconds, degrees with decimal minutes, decimal
// degrees with or without a degree mark, packed DDMMSS numbers, hemisphere
// letters and words in English and French, and minus signs. It only splits
// the text into parts; CLocation turns the parts into coordinates.
// Texts are 8-bit: the degree sign is the byte B0 after normalisation. A text
// is cut to MaxTextLength bytes before any pattern sees it, and pieces of a
// text are only ever searched as plain text.

#include <cstddef>
#include <map>
#include <string>

namespace aeolyx_engine_lib {

class CLocationTextParser {
 public:
  // Parts of a coordinate.
  enum EPart : int { DEGREES = 0, MINUTES = 1, SECONDS = 2, HEMISPHERE = 3 };

  // No location text in a file header comes near this length.
  static constexpr std::size_t MaxTextLength = 512;

  // A UTM position: zone, easting, northing ("33T 512345.6E 5012345.7N");
  // decimals of the easting and northing are read with them.
  bool ParseUTM(const std::string& text);
  // A latitude and a longitude, in either order: with degree, minute and
  // second marks or packed DDDMMSS digits (ParseDMSPair), or as decimal
  // degrees with or without degree marks (ParseDecimalPair).
  bool ParseDMSPair(const std::string& text);
  bool ParseDecimalPair(const std::string& text);
  // Forgets every part found.
  void Clear();

  const std::string& GetUTMZone() const { return m_strUTMZone; }
  const std::string& GetUTMEasting() const { return m_strUTMEasting; }
  const std::string& GetUTMNorthing() const { return m_strUTMNorthing; }
  bool HasUTM() const { return !m_strUTMZone.empty() && !m_strUTMEasting.empty() && !m_strUTMNorthing.empty(); }

  // A part read as a number (NaN when it holds no digit); -1 when absent.
  double GetLatitudePart(EPart part) const { return GetPart(m_mapLatitudeParts, part); }
  double GetLongitudePart(EPart part) const { return GetPart(m_mapLongitudeParts, part); }
  // 'N', 'S' ('E', 'W'), or 0 when none was found.
  char GetLatitudeHemisphere() const { return GetLetter(m_mapLatitudeParts); }
  char GetLongitudeHemisphere() const { return GetLetter(m_mapLongitudeParts); }

  // The form of the coordinate found; false for all after a UTM position.
  bool IsLatitudeDecimalDegrees() const;
  bool IsLongitudeDecimalDegrees() const;
  bool IsLatitudeDMS() const;
  bool IsLongitudeDMS() const;
  bool IsLatitudeDM() const;
  bool IsLongitudeDM() const;

  // Degrees 0..90 (0..180), minutes and seconds 0..60, and nothing beyond
  // the full range; a NaN passes.
  static bool IsValidLatitude(double degrees, double minutes, double seconds);
  static bool IsValidLongitude(double degrees, double minutes, double seconds);

  // Typographic degree, prime and double-prime signs to the byte B0, the
  // apostrophe and the double quote.
  static std::string NormalizeSymbols(const std::string& text);
  // Without blanks, then with the symbols normalised.
  static std::string RemoveBlanksAndNormalize(const std::string& text);

 private:
  using Parts = std::map<int, std::string>;

  static double GetPart(const Parts& parts, EPart part);
  static char GetLetter(const Parts& parts);
  bool ParseCoordinateText(const std::string& text, bool latitude);
  // The first form that matches the whole part decides: its coordinate
  // taken, or refused beyond its range.
  enum class EValue { NO_FORM, TAKEN, OUT_OF_RANGE };
  EValue ParseValue(const std::string& part, bool latitude, bool numberOnly);
  bool ParseValueOrNumber(const std::string& part, bool latitude);
  bool ParseCoordinateWithHemisphere(const std::string& text, const std::string& part, bool latitude);
  bool InterpretPair(const std::string& text, const std::string& first, const std::string& second);
  bool InterpretIdenticalPair(const std::string& text, const std::string& part);
  bool InterpretPieces(const std::string& latitudeText, const std::string& first, const std::string& longitudeText,
                       const std::string& second);
  char FindHemisphere(const std::string& text, const std::string& part, bool latitude) const;
  void SetHemisphere(const std::string& text, const std::string& part, bool latitude);
  Parts& PartsOf(bool latitude) { return latitude ? m_mapLatitudeParts : m_mapLongitudeParts; }

  std::string m_strUTMZone;
  std::string m_strUTMEasting;
  std::string m_strUTMNorthing;
  Parts m_mapLatitudeParts;
  Parts m_mapLongitudeParts;
};

}  // namespace aeolyx_engine_lib
