#pragma once
// Reads one latitude or longitude out of free text from a file header:
// degrees with minutes and seconds, degrees with decimal minutes, decimal
// degrees with or without a degree mark, packed DDMMSS numbers, hemisphere
// letters and words in English and French, and minus signs. It only splits
// the text into parts; CLocation turns the parts into coordinates.
// Texts are 8-bit: the degree sign is the byte B0 after normalisation.

#include <map>
#include <string>

namespace aeolyx_engine_lib {

class CLocationTextParser {
 public:
  // Parts of a coordinate.
  enum EPart : int { DEGREES = 0, MINUTES = 1, SECONDS = 2, HEMISPHERE = 3 };

  // True when one latitude (longitude) was found; the parts hold it.
  bool ParseLatitudeText(const std::string& text);
  bool ParseLongitudeText(const std::string& text);

  // A part read as a number (NaN when it holds no digit); -1 when absent.
  double GetLatitudePart(EPart part) const { return GetPart(m_mapLatitudeParts, part); }
  double GetLongitudePart(EPart part) const { return GetPart(m_mapLongitudeParts, part); }
  // 'N', 'S' ('E', 'W'), or 0 when none was found.
  char GetLatitudeHemisphere() const { return GetLetter(m_mapLatitudeParts); }
  char GetLongitudeHemisphere() const { return GetLetter(m_mapLongitudeParts); }

  // The form of the coordinate found.
  bool IsLatitudeDecimalDegrees() const;
  bool IsLongitudeDecimalDegrees() const;
  bool IsLatitudeDM() const;
  bool IsLongitudeDM() const;

  // Degrees 0..90 (0..180), minutes and seconds 0..60, and nothing beyond
  // the full range; a NaN passes.
  static bool IsValidLatitude(double degrees, double minutes, double seconds);
  static bool IsValidLongitude(double degrees, double minutes, double seconds);

  // Typographic degree, prime and double-prime signs to the byte B0, the
  // apostrophe and the double quote.
  static std::string NormalizeSymbols(const std::string& text);
  // The last number of the text with its marks ("45°30'"); empty for none.
  static std::string TrailingMarkedNumber(const std::string& text);
  // The last plain number of the text; empty for none.
  static std::string TrailingNumber(const std::string& text);

 private:
  using Parts = std::map<int, std::string>;

  static double GetPart(const Parts& parts, EPart part);
  static char GetLetter(const Parts& parts);
  bool ParseCoordinateText(const std::string& text, bool latitude);
  bool ParseValue(const std::string& part, bool latitude, bool numberOnly);
  char FindHemisphere(const std::string& text, const std::string& part, bool latitude) const;
  void SetHemisphere(const std::string& text, const std::string& part, bool latitude);
  Parts& PartsOf(bool latitude) { return latitude ? m_mapLatitudeParts : m_mapLongitudeParts; }

  Parts m_mapLatitudeParts;
  Parts m_mapLongitudeParts;
};

}  // namespace aeolyx_engine_lib
