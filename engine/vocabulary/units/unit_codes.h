#pragma once
// The unit codes of the unit table (measurement_units.h) and the codes of
// the quantities that units measure, by name. Columns, settings and files
// store the plain 32-bit codes; code reads and writes them through these
// names, never through a number of its own.

#include <cstdint>

namespace aeolyx_engine_lib {

enum class EUnit : std::int32_t {
  NOT_AVAILABLE = 0,
  UNITLESS = 1,
  METRES_PER_SECOND = 2,
  METRES_PER_SECOND_PER_100M = 3,
  KILOMETRES_PER_HOUR = 4,
  MILES_PER_HOUR = 5,
  KNOTS = 6,
  CENTIMETRES_PER_SECOND = 7,
  DECIMETRES_PER_SECOND = 8,
  DEGREES_CELSIUS = 9,
  DEGREES_CELSIUS_PER_100M = 10,
  DEGREES_FAHRENHEIT = 11,
  DEGREES_PER_100M = 12,
  KELVIN = 13,
  DEGREES = 14,
  KILOPASCALS = 15,
  MILLIBARS = 16,
  PASCALS = 17,
  HECTOPASCALS = 18,
  ATMOSPHERES = 19,
  INCHES_OF_MERCURY = 20,
  MILLIMETRES_OF_MERCURY = 21,
  POUNDS_PER_SQUARE_INCH = 22,
  METRES = 23,
  DECIMETRES = 24,
  MILLIMETRES = 25,
  FEET = 26,
  VOLTS = 27,
  MILLIVOLTS = 28,
  WATTS = 29,
  KILOWATTS = 30,
  MEGAWATTS = 31,
  KILOWATT_HOURS = 32,
  MEGAWATT_HOURS = 33,
  WATTS_PER_SQUARE_METRE = 34,
  KILOWATTS_PER_SQUARE_METRE = 35,
  PERCENT = 36,
  MILLIMETRES_PER_HOUR = 37,
  METRES_PER_SECOND_SQUARED = 38,
  KILOGRAMS_PER_CUBIC_METRE = 39,
  GRAMS_PER_KILOGRAM = 40,
  DECIBELS = 41,
  HERTZ = 42,
  COUNT = 43,
  WATT_HOURS = 44,
  WATT_HOURS_PER_SQUARE_METRE = 45,
  KILOWATT_HOURS_PER_SQUARE_METRE = 46,
};

// What a unit measures (utilities::GetUnitCategory); also the quantity of
// a measurement type (GetQuantityOfColumnType).
enum class EUnitQuantity : std::int32_t {
  NONE = 0,
  UNITLESS = 1,
  SPEED = 2,
  LENGTH = 3,
  TEMPERATURE = 4,
  DIRECTION = 5,
  PRESSURE = 6,
  DENSITY = 7,
  PERCENTAGE = 8,
  IRRADIANCE = 9,
  VOLTAGE = 10,
  POWER = 11,
  ENERGY = 12,
  FREQUENCY_AND_COUNTS = 13,
  SOUND_LEVEL = 14,
  TEMPERATURE_GRADIENT = 15,
  DIRECTION_GRADIENT = 16,
  IRRADIATION = 17,
};

// The stored codes.
constexpr std::int32_t ToCode(EUnit unit) { return static_cast<std::int32_t>(unit); }
constexpr std::int32_t ToCode(EUnitQuantity quantity) { return static_cast<std::int32_t>(quantity); }

}  // namespace aeolyx_engine_lib
