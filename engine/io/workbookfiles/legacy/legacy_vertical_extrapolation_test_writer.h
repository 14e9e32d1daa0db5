#pragma once
// Writes older vertical-extrapolation settings as version 4 laid them out,
// for the tests of their reader and of the records that carry them.

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"

namespace LegacyFileOpen::testing {

inline void WriteVEDateRange(CLegacyWriter& w) {
  w.I32(0).Date(SLegacyDate{kLegacyDateValid, 43831.0}).Date(SLegacyDate{kLegacyDateValid, 43832.0});
}

// The raw word of a float, as the older records keep many of their values.
inline std::int32_t Word(float value) { return std::bit_cast<std::int32_t>(value); }

// A quantity record in the order it is stored; the defaults are distinct
// numbers the reader's tests expect back.
struct SVEQuantityContents {
  std::uint16_t schema = 7;
  std::int32_t source = 0;  // a byte below schema 5
  std::int32_t tableType = 1;
  std::int32_t sectors = 11;
  std::int32_t direction = 12;
  std::int32_t extrapolateFrom = 13;
  std::int32_t restriction[4] = {14, 15, 16, 17};  // kind, bounds, deviations
  bool pairs = true;                               // schema 6 on
  std::int32_t minSpeed[2] = {1, 18};              // switch, value; schema 2 on
  std::int32_t maxVeer[2] = {0, 19};
  std::int32_t scaleOption = 20;                   // schema 3 on
  std::vector<std::int32_t> targets{21, 22};       // schema 4 on (one at schema 3)
  std::vector<std::int32_t> calculateFrom{23};
  bool table = false;
  // Types 0 to 3 and 7 write `values` (12 for type 1, 24 for type 2);
  // types 4 to 6 and 8 one list per month or hour.
  std::vector<float> values{};
  std::vector<std::vector<float>> lists{};
};

inline void WriteVETableHeader(CLegacyWriter& w) { w.Put(std::int16_t{1}).Byte(2).Put(std::int16_t{3}); }

inline void WriteVEListTable(CLegacyWriter& w, const std::vector<float>& values) {
  WriteVETableHeader(w);
  w.I32(static_cast<std::int32_t>(values.size()));
  for (const float value : values) {
    w.F32(value);
  }
}

// A type outside 0 to 8 has no table to write.
inline void WriteVETable(CLegacyWriter& w, const SVEQuantityContents& q) {
  switch (q.tableType) {
    case 0:
      w.F32(q.values.at(0));
      return;
    case 1:
    case 2:
      WriteVETableHeader(w);
      for (const float value : q.values) {
        w.F32(value);
      }
      return;
    case 3:
    case 7:
      WriteVEListTable(w, q.values);
      return;
    case 4:
      WriteVETableHeader(w);
      for (const auto& hours : q.lists) {
        WriteVETableHeader(w);
        for (const float value : hours) {
          w.F32(value);
        }
      }
      return;
    case 5:
    case 6:
    case 8:
      WriteVETableHeader(w);
      for (const auto& sectors : q.lists) {
        WriteVEListTable(w, sectors);
      }
      return;
    default:
      return;
  }
}

inline void WriteVEQuantity(CLegacyWriter& w, const SVEQuantityContents& q) {
  w.Put(q.schema);
  if (q.schema < 5) {
    w.Byte(static_cast<std::uint8_t>(q.source));
  } else {
    w.I32(q.source);
  }
  w.I32(q.tableType).I32(q.sectors).I32(q.direction);
  if (q.schema == 7) {
    w.I32(0).Byte(1);
    WriteVEDateRange(w);
    w.I32(0).Byte(1).F32(0.5F);
  }
  w.I32(q.extrapolateFrom);
  if (q.schema < 3) {
    // The kind was a switch, and there was no relative bound.
    w.Byte(q.restriction[0] != 0 ? 1 : 0).I32(q.restriction[1]).I32(q.restriction[2]);
  } else {
    w.I32(q.restriction[0]).I32(q.restriction[1]).I32(q.restriction[2]).I32(q.restriction[3]);
    if (q.schema >= 6) {
      w.Byte(q.pairs ? 1 : 0);
      if (q.pairs) {
        w.I32(0).I32(1).I32(2).I32(3).I32(4).I32(5).I32(0);
        w.I32(3).I32(7).I32(8).I32(9).I32(2).I32(70).I32(80);
      }
    }
  }
  if (q.schema >= 2) {
    w.Byte(static_cast<std::uint8_t>(q.minSpeed[0])).I32(q.minSpeed[1]);
    w.Byte(static_cast<std::uint8_t>(q.maxVeer[0])).I32(q.maxVeer[1]);
  }
  if (q.schema >= 3) {
    w.I32(q.scaleOption);
  }
  if (q.schema >= 4) {
    w.I32(static_cast<std::int32_t>(q.targets.size()));
    for (const auto target : q.targets) {
      w.I32(target);
    }
  } else if (q.schema == 3) {
    w.I32(q.targets.at(0));
  }
  w.I32(static_cast<std::int32_t>(q.calculateFrom.size()));
  for (const auto index : q.calculateFrom) {
    w.I32(index);
  }
  w.Byte(q.table ? 1 : 0);
  if (!q.table) {
    return;
  }
  if (q.schema >= 1) {
    w.Byte(1);
  }
  WriteVETable(w, q);
}

// A quantity record of `schema` whose stored parameter-source value is
// `source` (a byte below schema 5), with a table of `tableType` when
// `table` is set: types 1 and 3 are written with values, the others empty.
inline void WriteVEQuantity(CLegacyWriter& w, std::uint16_t schema, std::int32_t source, std::int32_t tableType,
                            bool table) {
  SVEQuantityContents q{.schema = schema, .source = source, .tableType = tableType};
  q.table = table;
  if (tableType == 1) {
    for (std::int32_t month = 0; month < 12; ++month) {
      q.values.push_back(0.1F * static_cast<float>(month));
    }
  } else if (tableType == 3) {
    q.values = {0.14F, 0.2F};
  }
  WriteVEQuantity(w, q);
}

// Extrapolation settings in the order they are stored.
struct SVEContents {
  std::uint16_t schema = 2;
  std::uint8_t switches[4] = {1, 1, 0, 1};  // speed, direction, temperature, flag the synthesised data
  std::int16_t flagID = 4;
  std::vector<float> heights{};
  std::uint8_t limitToPeriod = 1;  // schema 2
  // Speed, speed SD (schema 1 on), direction, temperature.
  SVEQuantityContents quantities[4]{};
  std::int32_t shearProfile = 1;
};

inline void WriteVerticalExtrapolation(CLegacyWriter& w, const SVEContents& v) {
  w.Put(v.schema).Byte(v.switches[0]).Byte(v.switches[1]).Byte(v.switches[2]).Byte(v.switches[3]).Put(v.flagID);
  w.I32(static_cast<std::int32_t>(v.heights.size()));
  for (const float height : v.heights) {
    w.F32(height);
  }
  if (v.schema == 2) {
    w.I32(0).Byte(v.limitToPeriod);
    WriteVEDateRange(w);
    w.I32(0).Byte(0).F32(2.5F);
  }
  WriteVEQuantity(w, v.quantities[0]);
  w.Put(std::int16_t{31}).I32(v.shearProfile);
  if (v.schema >= 1) {
    WriteVEQuantity(w, v.quantities[1]);
    w.Put(std::int16_t{32});
  }
  WriteVEQuantity(w, v.quantities[2]);
  w.Put(std::int16_t{33});
  WriteVEQuantity(w, v.quantities[3]);
  w.Put(std::int16_t{34});
}

// Settings of `schema` to the target heights, each quantity of schema 7
// with a monthly table.
inline void WriteVerticalExtrapolation(CLegacyWriter& w, std::uint16_t schema, const std::vector<float>& heights) {
  SVEContents v{.schema = schema, .heights = heights};
  for (SVEQuantityContents& q : v.quantities) {
    q.table = true;
    for (std::int32_t month = 0; month < 12; ++month) {
      q.values.push_back(0.1F * static_cast<float>(month));
    }
  }
  WriteVerticalExtrapolation(w, v);
}

}  // namespace LegacyFileOpen::testing
