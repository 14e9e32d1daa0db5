#pragma once
// Writes older vertical-extrapolation settings as version 4 laid them out,
// for the tests of their reader and of the records that carry them.

#include <cstdint>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"

namespace LegacyFileOpen::testing {

inline void WriteVEDateRange(CLegacyWriter& w) {
  w.I32(0).Date(SLegacyDate{kLegacyDateValid, 43831.0}).Date(SLegacyDate{kLegacyDateValid, 43832.0});
}

// A quantity record of `schema` whose stored parameter-source value is
// `source` (a byte below schema 5), with a table of `tableType` when
// `table` is set: types 1 and 3 are written, any other type stores none.
inline void WriteVEQuantity(CLegacyWriter& w, std::uint16_t schema, std::int32_t source, std::int32_t tableType,
                            bool table) {
  w.Put(schema);
  if (schema < 5) {
    w.Byte(static_cast<std::uint8_t>(source));
  } else {
    w.I32(source);
  }
  w.I32(tableType).I32(11).I32(12);
  if (schema == 7) {
    w.I32(0).Byte(1);
    WriteVEDateRange(w);
    w.I32(0).Byte(1).F32(0.5F);
  }
  w.I32(13);
  if (schema < 3) {
    w.Byte(1).I32(15).I32(16);
  } else {
    w.I32(14).I32(15).I32(16).I32(17);
    if (schema >= 6) {
      w.Byte(1).I32(0).I32(1).I32(2).I32(3).I32(4).I32(5).I32(0);
      w.I32(3).I32(7).I32(8).I32(9).I32(2).I32(70).I32(80);
    }
  }
  if (schema >= 2) {
    w.Byte(1).I32(18).Byte(0).I32(19);
  }
  if (schema >= 3) {
    w.I32(20);
  }
  if (schema >= 4) {
    w.I32(2).I32(21).I32(22);
  } else if (schema == 3) {
    w.I32(21);
  }
  w.I32(1).I32(23);
  w.Byte(table ? 1 : 0);
  if (!table) {
    return;
  }
  if (schema >= 1) {
    w.Byte(1);
  }
  if (tableType == 1) {
    w.Put(std::int16_t{1}).Byte(2).Put(std::int16_t{3});
    for (std::int32_t month = 0; month < 12; ++month) {
      w.F32(0.1F * static_cast<float>(month));
    }
  } else if (tableType == 3) {
    w.Put(std::int16_t{1}).Byte(2).Put(std::int16_t{3}).I32(2).F32(0.14F).F32(0.2F);
  }
}

// Settings of `schema` to the target heights, each quantity of schema 7
// with a monthly table.
inline void WriteVerticalExtrapolation(CLegacyWriter& w, std::uint16_t schema, const std::vector<float>& heights) {
  w.Put(schema).Byte(1).Byte(1).Byte(0).Byte(1).Put(std::int16_t{4});
  w.I32(static_cast<std::int32_t>(heights.size()));
  for (const float height : heights) {
    w.F32(height);
  }
  if (schema == 2) {
    w.I32(0).Byte(1);
    WriteVEDateRange(w);
    w.I32(0).Byte(0).F32(2.5F);
  }
  WriteVEQuantity(w, 7, 0, 1, true);
  w.Put(std::int16_t{31}).I32(1);
  if (schema >= 1) {
    WriteVEQuantity(w, 7, 0, 1, true);
    w.Put(std::int16_t{32});
  }
  WriteVEQuantity(w, 7, 0, 1, true);
  w.Put(std::int16_t{33});
  WriteVEQuantity(w, 7, 0, 1, true);
  w.Put(std::int16_t{34});
}

}  // namespace LegacyFileOpen::testing
