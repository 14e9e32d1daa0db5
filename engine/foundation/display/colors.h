#pragma once
// Colour helpers shared by plots, tables, column metadata and dialogs.
// A colour is a 32-bit value with red in the lowest byte, green in the next
// and blue in the third; the top byte carries no colour. A packed HSL value
// holds hue, saturation and lightness in the same three bytes, each 0 to 255
// (a hue of 255 is a full turn).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace utilities {

constexpr std::uint32_t MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return red | (static_cast<std::uint32_t>(green) << 8) | (static_cast<std::uint32_t>(blue) << 16);
}

// Conversions in single precision, each result byte truncated: a round trip
// may lose one unit per channel.
std::uint32_t RGBToHSL(std::uint32_t color);
std::uint32_t HSLToRGB(std::uint32_t hsl);

// Six upper-case hexadecimal digits, red first, without "#".
std::string ColorToHexText(std::uint32_t color);
// A decimal colour value, "#RRGGBB" or "R,G,B"; nothing for any other text.
std::optional<std::uint32_t> ParseColor(const std::string& text);
// An English name such as "Dark blue", "Grey" or "White".
std::string GetColorName(std::uint32_t color);

// `count` colours from one to the other in hue, saturation and lightness
// (the hue not wrapped around the circle); a count of 1 gives the one
// halfway between.
std::vector<std::uint32_t> GetColourGradient(std::uint32_t from, std::uint32_t to, std::size_t count);
// GetColourGradient(from, to, count)[index] without the others; 0 past the
// end.
std::uint32_t GetColourGradientAt(std::uint32_t from, std::uint32_t to, std::size_t count, std::size_t index);
// Shades from 40 units darker to 40 units lighter than the colour.
std::vector<std::uint32_t> GetColorShades(std::uint32_t color, std::size_t count);
// The same hue, saturation 50 lower (at least 0), lightness 25 higher (at
// most 255).
std::uint32_t MakePalerColor(std::uint32_t color);
// Shades of the colour's hue from lightness 220 to lightness 50.
std::vector<std::uint32_t> GetLightToDarkShades(std::uint32_t color, std::size_t count);
// A related colour: more saturated, a shifted hue, or darker.
std::uint32_t GetAccentColor(std::uint32_t color);
// A shade that stands out beside the colour: the opposite hue, at least a
// moderate saturation, and the lightness moved 80 toward the other half of
// the range (a grey becomes a coloured shade too).
std::uint32_t GetContrastingColor(std::uint32_t color);
// Moves the lightness the given fraction of the way to white (0 to 1).
std::uint32_t LightenColor(std::uint32_t color, double fraction);
// The lightness moved by `delta` and held within 0 to 255, hue and
// saturation kept.
std::uint32_t ShiftLightness(std::uint32_t color, int delta);
// The lightness replaced (held within 0 to 255), hue and saturation kept.
std::uint32_t WithLightness(std::uint32_t color, int lightness);

// The index of the palette entry nearest to the colour in the HSL double
// cone, or -1 when the palette is empty or nothing lies within distance 4;
// `distance` receives the smallest squared distance (4 when none is nearer).
int FindNearestColor(std::uint32_t color, const std::vector<std::uint32_t>& palette, float& distance);
// A not too light colour far from every entry of the palette, found by
// random trials; differs between runs.
std::uint32_t GetMostDistinctColor(const std::vector<std::uint32_t>& palette);
// Colour i (modulo 12) of the twelve-colour series palette of the windows.
std::uint32_t GetPaletteColour(std::uint64_t index);
// The first `numberWanted` colours of the default palette for
// max(numberWanted, paletteSize) series; empty when numberWanted is not
// positive.
std::vector<std::uint32_t> GetDefaultColorPalette(int numberWanted, int paletteSize);

}  // namespace utilities
