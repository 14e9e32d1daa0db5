/*
 * Works on colours packed into one integer, red in the low byte, then green, then blue. Most
 * operations unpack the colour to hue, saturation and lightness bytes, change one or more of them
 * and convert back. Both conversions truncate to bytes, so a round trip can alter a colour: red 1
 * with no green or blue comes back as black. Distances between colours are measured in a double
 * cone built on the same three values, and the search for a new palette colour rests on them.
 * Apart from the random seed fetched for that search, results depend on the arguments alone.
 */
#include "engine/foundation/display/colors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/foundation/numbers/random_numbers.h"
#include "engine/foundation/texts/string_utilities.h"

namespace utilities {

namespace {

// The components are bytes from 0 to 255, held in 32 bits so that sums such as lightness + 40 can
// pass 255 before they are capped.
struct SHsl {
  std::uint32_t m_nHue;
  std::uint32_t m_nSaturation;
  std::uint32_t m_nLightness;
};

SHsl Unpack(std::uint32_t hsl) {
  return {hsl & 0xFF, (hsl >> 8) & 0xFF, (hsl >> 16) & 0xFF};
}

// Hue takes the low byte, saturation the middle one and lightness the high one. The masks keep an
// oversized component from spilling into its neighbour, but they wrap it and do not cap it.
std::uint32_t Pack(std::uint32_t hue, std::uint32_t saturation, std::uint32_t lightness) {
  return (hue & 0xFF) | ((saturation & 0xFF) << 8) | ((lightness & 0xFF) << 16);
}

SHsl ToHsl(std::uint32_t color) {
  return Unpack(RGBToHSL(color));
}

std::uint32_t FromHsl(std::uint32_t hue, std::uint32_t saturation, std::uint32_t lightness) {
  return HSLToRGB(Pack(hue, saturation, lightness));
}

// A 0..1 value times 255 in double precision, truncated to a byte.
std::uint32_t ToByte(float value) {
  // Truncation makes 0.5 the byte 127, and just a full 1.0 reaches 255.
  return static_cast<std::uint32_t>(static_cast<double>(value) * 255.0) & 0xFF;
}

// One colour channel as a function of its place t on the hue circle, which callers wrap into 0 to
// 1. It climbs from p to q over the first sixth, stays at q until one half, falls back to p by two
// thirds and stays there. At t = 1/12 it is halfway between p and q.
float HueToChannel(float p, float q, float t) {
  if (t < 1.0 / 6.0) {
    return p + (q - p) * 6.0f * t;
  }
  if (t < 0.5f) {
    return q;
  }
  if (t < 2.0 / 3.0) {
    return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
  }
  return p;
}

// The runtime library's unsigned decimal conversion of a whole text, with a
// 32-bit result: leading white space and a sign are allowed, a minus sign
// negates modulo 2^32, and a value beyond 32 bits is a range error.
std::optional<std::uint32_t> ReadDecimal(const std::string& text) {
  const char* first = text.data();
  const char* const end = first + text.size();
  // White space and the sign are consumed by hand because std::from_chars accepts neither white
  // space nor a plus, and no minus for an unsigned result.
  while (first != end && (*first == ' ' || (*first >= '\t' && *first <= '\r'))) {
    ++first;
  }
  bool negative = false;
  if (first != end && (*first == '+' || *first == '-')) {
    negative = *first == '-';
    ++first;
  }
  std::uint32_t value = 0;
  const auto [last, error] = std::from_chars(first, end, value, 10);
  // The whole text must be used up, which lets ParseColor go on to its other forms: "255,0,0"
  // stops at the first comma and is no decimal. A lone sign fails as well.
  if (error != std::errc() || last != end) {
    return std::nullopt;
  }
  // Unsigned subtraction wraps, so "-1" gives 4294967295.
  return negative ? 0u - value : value;
}

// Three groups of a whole-text match, read in `base`; nothing when one is 256
// or more.
std::optional<std::uint32_t> ReadComponents(const std::string& text, const std::string& pattern, int base) {
  StringList groups;
  // Four entries are the whole match and its three groups, which is why the loop reads from index
  // 1.
  if (RegexMatchGroups(text, pattern, false, groups) != 4) {
    return std::nullopt;
  }
  std::uint32_t channels[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::string& group = groups[static_cast<std::size_t>(i) + 1];
    // The result code needs no check, as the patterns in use let through one to three digits of
    // the right base. Decimal groups can still reach 999, hence the range test.
    std::from_chars(group.data(), group.data() + group.size(), channels[i], base);
    if (channels[i] > 255) {
      return std::nullopt;
    }
  }
  return channels[0] | (channels[1] << 8) | (channels[2] << 16);
}

// A position in the cone: x and y hold hue and saturation, z holds the lightness from 0 to 1.
struct SConePoint {
  float m_fX;
  float m_fY;
  float m_fZ;
};

// A colour in the HSL double cone: the hue is the angle, the saturation the
// radius, narrowed towards black and white.
SConePoint ToConePoint(std::uint32_t color) {
  const SHsl hsl = ToHsl(color);
  const float h = static_cast<float>(hsl.m_nHue) / 255.0f;
  const float s = static_cast<float>(hsl.m_nSaturation) / 255.0f;
  const float l = static_cast<float>(hsl.m_nLightness) / 255.0f;
  const float angle = h * 2.0f * std::numbers::pi_v<float>;
  // The factor is near 1 at middle lightness and 0.36 at 0.1, so hue counts for little in very
  // dark or very light colours. The floor of 0.01 keeps a trace of it at the tips.
  const float factor = std::max(0.01f, 4.0f * l * (1.0f - l));
  return {std::cos(angle) * s * factor, std::sin(angle) * s * factor, l};
}

}  // namespace

std::uint32_t RGBToHSL(std::uint32_t color) {
  const float r = static_cast<float>(color & 0xFF) / 255.0f;
  const float g = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
  const float b = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
  // Greys leave early because d would be 0 and the hue a division by it. They get hue 0 and
  // saturation 0.
  if (r == g && g == b) {
    return Pack(0, 0, ToByte(r));
  }
  const float maximum = std::max({r, g, b});
  const float minimum = std::min({r, g, b});
  const float lightness = (maximum + minimum) * 0.5f;
  const float d = maximum - minimum;
  // The divisor is the largest spread possible at this lightness, so a full saturation is 1 in
  // dark and light colours alike. It cannot be 0 once greys are gone.
  const float saturation = lightness < 0.5f ? d / (maximum + minimum) : d / (2.0f - maximum - minimum);
  float hue = 0.0f;
  // Each sector is named after its strongest channel, with offsets 0, 2 and 4 in sixths of the
  // circle. In a tie red wins over green, and green over blue.
  if (r == maximum) {
    hue = (g - b) / d;
  } else if (g == maximum) {
    hue = (b - r) / d + 2.0f;
  } else {
    hue = (r - g) / d + 4.0f;
  }
  hue /= 6.0f;
  // Colours between blue and red come out negative: magenta gives -1/6, which wraps to 5/6 and the
  // byte 212.
  if (hue < 0.0f) {
    hue += 1.0f;
  }
  return Pack(ToByte(hue), ToByte(saturation), ToByte(lightness));
}

std::uint32_t HSLToRGB(std::uint32_t hsl) {
  const SHsl bytes = Unpack(hsl);
  const float h = static_cast<float>(bytes.m_nHue) / 255.0f;
  const float s = static_cast<float>(bytes.m_nSaturation) / 255.0f;
  const float l = static_cast<float>(bytes.m_nLightness) / 255.0f;
  if (s == 0.0f) {
    const std::uint32_t grey = ToByte(l);
    return grey | (grey << 8) | (grey << 16);
  }
  // q is the strongest and p the weakest channel value, and their mean is the lightness. The three
  // channels read the same curve a third of a circle apart.
  const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float p = 2.0f * l - q;
  constexpr float kThird = 1.0f / 3.0f;
  float tRed = h + kThird;
  if (tRed > 1.0f) {
    tRed -= 1.0f;
  }
  float tBlue = h - kThird;
  if (tBlue < 0.0f) {
    tBlue += 1.0f;
  }
  return ToByte(HueToChannel(p, q, tRed)) | (ToByte(HueToChannel(p, q, h)) << 8) |
         (ToByte(HueToChannel(p, q, tBlue)) << 16);
}

// Red comes first in the text although it is the low byte: 0x0000FF gives "FF0000". No "#" is
// written, so ParseColor needs one put in front; without it, "102030" would be taken for a decimal
// number.
std::string ColorToHexText(std::uint32_t color) {
  // By hand: tables write two per cell into their pages, and a formatted
  // print costs more than the rest of the cell.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(6, '0');
  for (std::size_t channel = 0; channel < 3; ++channel) {
    const std::uint32_t byte = (color >> (8 * channel)) & 0xFFu;
    text[2 * channel] = kDigits[byte >> 4];
    text[2 * channel + 1] = kDigits[byte & 0xFu];
  }
  return text;
}

// Reads a decimal number, "#RRGGBB" or "r,g,b", in that order. The "#" and the commas stop the
// decimal reader, so the forms cannot be confused. A decimal is returned with all its 32 bits,
// while the other two forms fill the lower 24.
std::optional<std::uint32_t> ParseColor(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  if (const std::optional<std::uint32_t> value = ReadDecimal(text)) {
    return value;
  }
  if (const std::optional<std::uint32_t> value =
          ReadComponents(text, "^#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$", 16)) {
    return value;
  }
  return ReadComponents(text, "^([0-9]{1,3}),([0-9]{1,3}),([0-9]{1,3})$", 10);
}

// Lightness decides first, since near black or white the hue no longer shows. Then a hue word is
// found and, outside the middle lightness band, a qualifier goes before it: hue 85, saturation 200
// and lightness 160 give "Light green".
std::string GetColorName(std::uint32_t color) {
  const SHsl hsl = ToHsl(color);
  if (hsl.m_nLightness < 30) {
    return "Black";
  }
  if (hsl.m_nLightness > 240) {
    return "White";
  }
  const char* lightness = nullptr;  // none from 101 to 150
  if (hsl.m_nLightness > 220) {
    lightness = "Very light";
  } else if (hsl.m_nLightness > 150) {
    lightness = "Light";
  } else if (hsl.m_nLightness <= 75) {
    lightness = "Very dark";
  } else if (hsl.m_nLightness <= 100) {
    lightness = "Dark";
  }

  struct SHueWord {
    std::uint32_t m_nBelow;
    const char* m_szWord;
  };
  // Upper bounds, exclusive and ascending, because the first one above the hue wins. Red stands at
  // both ends as the hue circle closes there. The last bound of 256 lies above any byte, so the
  // search always finds an entry to dereference.
  static constexpr SHueWord kHues[] = {
      {10, "Red"},     {25, "Orange"},  {40, "Yellow"}, {46, "Lime"}, {100, "Green"}, {130, "Cyan"},
      {155, "Blue"},   {175, "Indigo"}, {185, "Purple"}, {194, "Violet"}, {220, "Pink"}, {235, "Fuchsia"},
      {256, "Red"},
  };
  std::string hue = "Grey";
  if (hsl.m_nSaturation > 15) {
    hue = std::find_if(std::begin(kHues), std::end(kHues), [&](const SHueWord& w) { return hsl.m_nHue < w.m_nBelow; })
              ->m_szWord;
  }
  if (lightness == nullptr) {
    return hue;
  }
  // Lowers the first letter by arithmetic, which relies on the hue words starting with a capital
  // from A to Z.
  hue[0] = static_cast<char>(hue[0] - 'A' + 'a');
  return std::string(lightness) + " " + hue;
}

namespace {

// The colour at one step of a gradient of `steps` steps from a to b: each
// component in single precision, truncated towards zero.
std::uint32_t GradientStep(const SHsl& a, const SHsl& b, std::size_t steps, std::size_t index) {
  const auto last = static_cast<float>(steps - 1);
  const auto i = static_cast<float>(index);
  auto between = [&](std::uint32_t start, std::uint32_t end) {
    // Computed in float because the end may lie below the start, where an unsigned difference
    // would wrap.
    const float value = (static_cast<float>(end) - static_cast<float>(start)) * i / last + static_cast<float>(start);
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  };
  return FromHsl(between(a.m_nHue, b.m_nHue), between(a.m_nSaturation, b.m_nSaturation),
                 between(a.m_nLightness, b.m_nLightness));
}

}  // namespace

// Both ends are part of the result, but they too pass through HSL and may differ slightly from the
// colours given. A count of 0 gives an empty list.
std::vector<std::uint32_t> GetColourGradient(std::uint32_t from, std::uint32_t to, std::size_t count) {
  std::vector<std::uint32_t> colors;
  if (count == 0) {
    return colors;
  }
  const SHsl a = ToHsl(from);
  const SHsl b = ToHsl(to);
  // A count of 1 is the middle one of 3 steps.
  if (count == 1) {
    colors.push_back(GradientStep(a, b, 3, 1));
    return colors;
  }
  colors.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    colors.push_back(GradientStep(a, b, count, i));
  }
  return colors;
}

// Gives the same colour as the element at this index of GetColourGradient, without building the
// list. An index outside it, or a count of 0, gives 0, which is black.
std::uint32_t GetColourGradientAt(std::uint32_t from, std::uint32_t to, std::size_t count, std::size_t index) {
  if (index >= count) {
    return 0;
  }
  return count == 1 ? GradientStep(ToHsl(from), ToHsl(to), 3, 1) : GradientStep(ToHsl(from), ToHsl(to), count, index);
}

std::uint32_t MakePalerColor(std::uint32_t color) {
  const std::uint32_t hsl = RGBToHSL(color);
  const std::uint32_t hue = hsl & 0xFF;
  const std::uint32_t saturation = (hsl >> 8) & 0xFF;
  const std::uint32_t lightness = (hsl >> 16) & 0xFF;
  // Stops at 0, as the unsigned subtraction would otherwise wrap to a huge value; lightness is
  // capped at 255 in the next line.
  const std::uint32_t paler = saturation > 50 ? saturation - 50 : 0;
  return HSLToRGB(hue | (paler << 8) | (std::min<std::uint32_t>(lightness + 25, 255) << 16));
}

// Runs from 40 below the colour's lightness to 40 above it, cut off at 0 and 255: lightness 240
// gives 200 to 255. One shade is the colour itself, unchanged by the trip through HSL that the
// gradient would cause.
std::vector<std::uint32_t> GetColorShades(std::uint32_t color, std::size_t count) {
  if (count == 1) {
    return {color};
  }
  const SHsl hsl = ToHsl(color);
  const std::uint32_t darker = hsl.m_nLightness < 40 ? 0 : hsl.m_nLightness - 40;
  const std::uint32_t lighter = std::min(hsl.m_nLightness + 40, 255u);
  return GetColourGradient(FromHsl(hsl.m_nHue, hsl.m_nSaturation, darker),
                           FromHsl(hsl.m_nHue, hsl.m_nSaturation, lighter), count);
}

// The ends are fixed at lightness 220 and 50, whatever the colour's own lightness, so hue and
// saturation alone shape the result.
std::vector<std::uint32_t> GetLightToDarkShades(std::uint32_t color, std::size_t count) {
  if (count == 1) {
    return {color};
  }
  const SHsl hsl = ToHsl(color);
  return GetColourGradient(FromHsl(hsl.m_nHue, hsl.m_nSaturation, 220), FromHsl(hsl.m_nHue, hsl.m_nSaturation, 50),
                           count);
}

// Changes the one component that has room. Saturation below 150 rises by 80, to 229 at most; a
// strong dark colour turns its hue; a strong lighter one loses 60 of a lightness above 100. None
// of these leaves the byte range. A mid grey has hue 0 and so takes on a red tint.
std::uint32_t GetAccentColor(std::uint32_t color) {
  SHsl hsl = ToHsl(color);
  if (hsl.m_nSaturation < 150) {
    hsl.m_nSaturation += 80;
  } else if (hsl.m_nLightness <= 100) {
    hsl.m_nHue = (hsl.m_nHue + 20) % 256;
  } else {
    hsl.m_nLightness -= 60;
  }
  return FromHsl(hsl.m_nHue, hsl.m_nSaturation, hsl.m_nLightness);
}

// Turns the hue by half a circle and moves the lightness 80 towards the other half: 127 becomes
// 207 and 128 becomes 48, so no cap is needed. The minimum saturation matters for greys, where
// turning the hue alone would change nothing.
std::uint32_t GetContrastingColor(std::uint32_t color) {
  constexpr std::uint32_t kHalfTurn = 128;
  constexpr std::uint32_t kMinimumSaturation = 96;
  constexpr std::uint32_t kLightnessShift = 80;
  const SHsl hsl = ToHsl(color);
  const std::uint32_t lightness =
      hsl.m_nLightness < 128 ? hsl.m_nLightness + kLightnessShift : hsl.m_nLightness - kLightnessShift;
  return FromHsl((hsl.m_nHue + kHalfTurn) % 256, std::max(hsl.m_nSaturation, kMinimumSaturation), lightness);
}

// Closes the given part of the gap to white: lightness 155 and 0.5 give 155 + 50 = 205. The
// fraction belongs in 0 to 1; beyond that the mask wraps the lightness and does not cap it.
std::uint32_t LightenColor(std::uint32_t color, double fraction) {
  const SHsl hsl = ToHsl(color);
  const auto step = static_cast<std::int64_t>(std::round((255.0 - hsl.m_nLightness) * fraction));
  return FromHsl(hsl.m_nHue, hsl.m_nSaturation, static_cast<std::uint32_t>(hsl.m_nLightness + step) & 0xFF);
}

std::uint32_t ShiftLightness(std::uint32_t color, int delta) {
  const SHsl hsl = ToHsl(color);
  // The lightness becomes an int before the addition, so that a negative delta can go below 0 and
  // be clamped there.
  const int lightness = std::clamp(static_cast<int>(hsl.m_nLightness) + delta, 0, 255);
  return FromHsl(hsl.m_nHue, hsl.m_nSaturation, static_cast<std::uint32_t>(lightness));
}

std::uint32_t WithLightness(std::uint32_t color, int lightness) {
  const SHsl hsl = ToHsl(color);
  return FromHsl(hsl.m_nHue, hsl.m_nSaturation, static_cast<std::uint32_t>(std::clamp(lightness, 0, 255)));
}

// Returns the index of the closest palette entry, the first one in a tie, and puts the squared
// distance into the output argument. An empty palette gives -1 and a distance of 4.
int FindNearestColor(std::uint32_t color, const std::vector<std::uint32_t>& palette, float& distance) {
  const SConePoint point = ToConePoint(color);
  int nearest = -1;
  // Cone radii are at most 1, so opposite points lie no more than 2 apart and 4 is the upper bound
  // of the square.
  distance = 4.0f;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const SConePoint other = ToConePoint(palette[i]);
    const float dx = point.m_fX - other.m_fX;
    const float dy = point.m_fY - other.m_fY;
    const float dz = point.m_fZ - other.m_fZ;
    const float squared = dx * dx + dy * dy + dz * dz;
    if (squared < distance) {
      distance = squared;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

// Draws random candidates and keeps the one whose nearest palette colour is farthest away. If all
// candidates are too light, the result is 0, black.
std::uint32_t GetMostDistinctColor(const std::vector<std::uint32_t>& palette) {
  if (palette.empty()) {
    return MakeColor(51, 128, 204);
  }
  std::int32_t seed = GetRandomSeed();
  // Keeps the comparisons near 10000 whatever the palette size: 9 colours allow 1111 candidates,
  // and more than 10000 still leave one.
  const std::size_t candidates = std::max<std::size_t>(1, 10000 / palette.size());
  std::uint32_t best = 0;
  // Below any distance, so the first candidate accepted is kept even if it equals a palette
  // colour.
  float bestScore = -1.0f;
  for (std::size_t i = 0; i < candidates; ++i) {
    // The draws are separate statements, which fixes their order; as arguments of one call they
    // could be evaluated in any order, and a given seed could yield other colours.
    const auto green = static_cast<std::uint8_t>(GetRandomInteger(0, 255, seed));
    const auto blue = static_cast<std::uint8_t>(GetRandomInteger(0, 255, seed));
    const auto red = static_cast<std::uint8_t>(GetRandomInteger(0, 255, seed));
    const std::uint32_t candidate = MakeColor(red, green, blue);
    if (ToHsl(candidate).m_nLightness >= 160) {
      continue;  // too light to stand out against a white plot
    }
    float score = 0.0f;
    // The index is not needed here; score receives the squared distance to the nearest colour.
    FindNearestColor(candidate, palette, score);
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

std::uint32_t GetPaletteColour(std::uint64_t index) {
  static constexpr std::uint32_t kPalette[] = {
      MakeColor(15, 91, 203),  MakeColor(26, 204, 255),  MakeColor(40, 243, 112), MakeColor(29, 180, 49),
      MakeColor(33, 131, 21),  MakeColor(254, 122, 141), MakeColor(255, 0, 25),   MakeColor(222, 30, 6),
      MakeColor(255, 159, 14), MakeColor(255, 204, 0),   MakeColor(195, 162, 25), MakeColor(175, 161, 227)};
  // The modulo repeats the twelve colours, so index 12 is the first one again.
  return kPalette[index % std::size(kPalette)];
}

// The larger of the two numbers selects the colour set and numberWanted cuts it to length. 2
// colours for a palette size of 4 are thus the first two of the four-colour set, not the
// two-colour one.
std::vector<std::uint32_t> GetDefaultColorPalette(int numberWanted, int paletteSize) {
  const int n = std::max(numberWanted, paletteSize);
  if (n <= 0 || numberWanted <= 0) {
    return {};
  }
  std::vector<std::uint32_t> palette;
  if (n <= 2) {
    palette = {MakeColor(204, 51, 51), MakeColor(51, 128, 204)};
  } else if (n == 3) {
    palette = {MakeColor(115, 192, 60), MakeColor(240, 86, 32), MakeColor(60, 54, 142)};
  } else if (n == 4) {
    palette = {MakeColor(214, 39, 40), MakeColor(44, 160, 44), MakeColor(255, 127, 14), MakeColor(31, 119, 180)};
  } else {
    palette = {MakeColor(228, 26, 28),  MakeColor(55, 126, 184),  MakeColor(77, 175, 74),
               MakeColor(152, 78, 163), MakeColor(255, 127, 0),   MakeColor(255, 255, 51),
               MakeColor(166, 86, 40),  MakeColor(247, 129, 191), MakeColor(153, 153, 153)};
    palette.resize(static_cast<std::size_t>(std::min(n, 9)));
    while (palette.size() < static_cast<std::size_t>(n)) {
      // Each new colour joins the palette before the next search, so the added ones also keep away
      // from each other.
      palette.push_back(GetMostDistinctColor(palette));
    }
  }
  // Shortens or keeps the list and never pads it with zeros, because the palette holds at least n
  // colours and n is not below numberWanted.
  palette.resize(static_cast<std::size_t>(numberWanted));
  return palette;
}

}  // namespace utilities
