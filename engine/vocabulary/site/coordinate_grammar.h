#pragma once
// The one grammar of a coordinate a file or the user writes, and of an
// elevation. A text is read whole or refused whole: a piece of it is never
// taken for the coordinate, since that piece would be another place.
//
// A coordinate is one number form, with at most one sign before it (any
// minus character, or plus) and at most one hemisphere, a letter or a
// whole word of HemisphereWords, before or after it:
//   decimal degrees                 45.5   45,5°   45.5d   45.5 deg
//   degrees and minutes             45 30.5   45°30.5'   45:30.5   45d30.5m
//   degrees, minutes and seconds    45 30 15   45°30'15"   45:30:15   45d30m15s
//   packed                          453012   0071500   453012.5
// Degrees of the last three forms and minutes of the third are whole;
// minutes and seconds lie below 60; the whole value on the globe. A
// packed number has five to seven whole digits, the last four its minutes
// and seconds. A number has a decimal point or one lone decimal comma. The
// marks are also written as a word processor, an accent or a word writes
// them (’ ” ´ ˚ "deg" "min" "sec"), and a full stop may close a word
// ("Lat.", "N."). A sign and a hemisphere that disagree, an unknown word,
// a second number or any other text refuse the coordinate. A bracketed
// datum note after it ("(WGS 84)") belongs to no part of it and is passed
// over; a datum word outside brackets refuses it.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace aeolyx_engine_lib {

// A hemisphere word the grammar knows, whole and in any case, and the
// letter it stands for.
struct SHemisphereWord {
  std::string_view m_sWord;
  char m_cLetter;
};
std::span<const SHemisphereWord> HemisphereWords();

// The characters written for a minus: the hyphen-minus first, then the
// minus sign, hyphens and dashes.
std::span<const std::string_view> MinusSigns();

// The text with every minus character the grammar knows (the minus sign,
// hyphens and dashes) written as a hyphen-minus.
std::string WithHyphenMinus(std::string_view text);

struct SCoordinateText {
  // 1 decimal degrees, 2 degrees and minutes, 3 and seconds.
  int m_iParts = 1;
  double m_dDegrees = 0.0;
  double m_dMinutes = 0.0;
  double m_dSeconds = 0.0;
  // 'N' or 'S' for a latitude, 'E' or 'W' for a longitude.
  char m_cHemisphere = 'N';

  // Signed decimal degrees, south and west negative.
  double SignedDegrees() const;
};

// One coordinate, the whole text; none for a text the grammar refuses.
std::optional<SCoordinateText> ReadCoordinateText(std::string_view text, bool latitude);

struct SCoordinatePairText {
  SCoordinateText m_latitude;
  SCoordinateText m_longitude;
};

// A latitude and a longitude in one text, each a coordinate of the grammar,
// apart by blanks, a comma or a semicolon: both named by their hemispheres,
// in either order, or neither, the latitude first. None for anything else,
// and for a text that splits into two coordinates in more than one way.
std::optional<SCoordinatePairText> ReadCoordinatePairText(std::string_view text);

}  // namespace aeolyx_engine_lib
