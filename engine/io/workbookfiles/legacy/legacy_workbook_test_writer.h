#pragma once
// Writes the records of an older data sequence as version 4 and earlier
// laid them out, so that the tests can make older workbooks: columns of
// every schema, the wind part of every schema, locations, channel
// descriptions and templates. Each description's defaults are distinct values
// that the tests expect back.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"

namespace LegacyFileOpen::testing {

inline const SLegacyDate kSequenceStart{kLegacyDateValid, 43831.0};  // 2020-01-01
inline const SLegacyDate kSequenceOffset{kLegacyDateValid, 1.0 / 24};

struct SColumnContents {
  std::int32_t schema = 7;
  std::int32_t wind = 4;  // the wind data column schema, from column schema 5
  std::string name = "Speed 80";
  std::string units = "m/s";
  std::vector<float> values{1.5F, 2.5F, 3.5F};
  bool oneByte = false;  // the oldest schema's short form
  std::int32_t oldCode = 1;
  double oldLength = 10.0;
  std::int32_t type = 2;
  std::int32_t subtype = 1;
  std::string holder{};  // a calculated-column holder; empty writes "no definition"
  std::uint8_t calculatedSwitch = 1;
  std::int32_t numberK = 5;
  // The key tables' extra indexes and related columns (key 0 twice: the
  // last stays).
  std::vector<std::int32_t> extraIndexes{42};
  std::vector<std::pair<std::int32_t, std::int32_t>> related{{0, 1}, {0, 2}};
  // One flag's chain of schema 0, which takes the sequence's time context.
  std::int32_t segmentFlag = 3;
  std::vector<std::pair<std::int32_t, std::int32_t>> segments{{0, 1}};
  float calibrationScale = 0.75F;
};

inline void WriteKeyTables(CLegacyWriter& w, const SColumnContents& c) {
  w.I32(static_cast<std::int32_t>(c.extraIndexes.size()));
  for (const std::int32_t index : c.extraIndexes) {
    w.I32(index);
  }
  w.I32(static_cast<std::int32_t>(c.related.size()));
  for (const auto& [key, column] : c.related) {
    w.I32(key).I32(column);
  }
  w.I32(1).I32(2).Byte(1);
  w.I32(1).I32(3).I32(33);
  w.I32(1).I32(0).F32(80.0F);
  w.I32(1).I32(0).Text("NRG #40");
}

inline void WriteColumn(CLegacyWriter& w, const SColumnContents& c) {
  w.I32(c.schema).Text(c.name).Text("second " + c.name).Text(c.units).I32(c.numberK);
  if (c.schema >= 3) {
    w.I32(6);
  }
  if (c.schema <= 1) {
    if (c.schema == 0 && !c.oneByte) {
      w.I32(0);
    } else {
      w.Byte(0);
    }
    w.I32(0).I32(0).I32(c.oldCode).F64(c.oldLength).I32(0);
  }
  w.I32(static_cast<std::int32_t>(c.values.size()));
  for (const float value : c.values) {
    w.F32(value);
  }
  if (c.schema >= 4) {
    w.I32(0).I32(1).I32(c.segmentFlag).I32(0).I32(static_cast<std::int32_t>(c.segments.size()));
    for (const auto& [first, last] : c.segments) {
      w.Put(std::int16_t{0}).I32(first).I32(last);
    }
  }
  if (c.schema <= 1) {
    w.I32(1).I32(9).I32(2).I32(1).I32(2);
  }
  if (c.schema >= 5) {
    w.I32(c.type).I32(c.subtype);
    if (c.schema <= 6) {
      w.I32(0).I32(0);
    }
    w.Byte(1).Byte(0);
  }
  if (c.schema >= 6) {
    WriteKeyTables(w, c);
  }
  if (c.schema < 5) {
    return;
  }
  w.I32(c.wind);
  if (c.wind >= 1) {
    if (c.schema == 5) {
      WriteKeyTables(w, c);
    }
    if (c.wind >= 2) {
      w.Raw(c.holder.empty() ? CLegacyWriter().I32(0).Byte(0).Bytes() : c.holder);
      w.Byte(c.calculatedSwitch).Byte(0);
    }
  } else {
    w.F32(60.0F).I32(7).F32(1.5F).Text("sensor");
  }
  w.I32(1).Date(kSequenceStart).Date(SLegacyDate{});
  if (c.wind < 3) {
    w.Text("calibrated").F32(c.calibrationScale).F32(0.25F);
  } else {
    w.I32(0).Text("calibrated").F32(c.calibrationScale).F32(0.25F).F32(135.0F);
  }
  w.I32(99);
}

inline void WriteLocation(CLegacyWriter& w, std::int32_t schema = 2, float elevation = 321.0F) {
  w.I32(schema).I32(1).I32(33).Text("UTM").F64(500000.0).F64(4000000.0).F64(-33.5).I32(1).F64(18.25).I32(0);
  w.I32(33).I32(30).F32(0.0F).I32(18).I32(15).F32(0.0F);
  if (schema >= 1) {
    w.Text("site").F32(elevation);
  }
  if (schema == 2) {
    w.I32(4).Byte(1);
  }
}

// A data channel of schema 5 at `column`, with its related columns.
inline void WriteChannel(CLegacyWriter& w, std::int32_t column, float height, std::int32_t sd = -1,
                         std::int32_t max = -1, std::int32_t min = -1, std::int32_t schema = 5) {
  w.I32(schema).F32(height).I32(column);
  if (schema == 0) {
    w.I32(0);
    return;
  }
  if (schema >= 2) {
    w.I32(sd).I32(max).I32(min);
  }
  if (schema == 5) {
    w.I32(0);
  }
  if (schema >= 3) {
    w.I32(0);
  }
  if (schema == 5) {
    w.I32(0);
  }
}

// The smallest channel description of schema 6: nothing marked.
inline std::string EmptyChannelDescription() {
  CLegacyWriter w;
  w.I32(6).I32(0).I32(0).I32(0).I32(0);
  w.I32(0).I32(0);
  WriteChannel(w, -1, 0.0F);
  w.I32(0).I32(0).I32(0).I32(0);
  w.Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0);
  w.I32(0);
  return w.Bytes();
}

struct SSequenceContents {
  std::int32_t schema = 3;
  std::int32_t wind = 19;
  std::vector<SColumnContents> columns{SColumnContents{}};
  std::string channelDescription = EmptyChannelDescription();  // below wind schema 12
  std::string flagRules = CLegacyWriter().I32(0).Put(std::uint16_t{0}).Bytes();
  std::string templateBytes = CLegacyWriter().I32(0).Bytes();  // wind schemas 1 to 6
  float elevation = 100.0F;
  std::int32_t elevationUnit = 1;  // feet, wind schema 10 and below
  std::int32_t heightUnits = 77;   // the sequence's value A
  std::vector<std::pair<std::uint16_t, std::string>> flags{{3, "Icing"}};
  // The legacy IDs of the special-purpose flags: tower shading, invalid
  // data, synthesized data.
  std::uint16_t specialIDs[3] = {0, 3, 0};
  std::string name = "text 1";
};

// The flags by ID and name, then the special-purpose flags' IDs.
inline void WriteFlagManager(CLegacyWriter& w, const SSequenceContents& s) {
  w.I32(1).Put(static_cast<std::uint16_t>(s.flags.size()));
  for (const auto& [id, name] : s.flags) {
    w.Byte(5).Put(id).Text(name).Text("iced").I32(255).Byte(1).Byte(0);
  }
  w.Put(s.specialIDs[0]).Put(s.specialIDs[1]).Put(s.specialIDs[2]);
}

inline void WriteSequence(CLegacyWriter& w, const SSequenceContents& s) {
  w.I32(s.schema).Date(kSequenceStart).I32(10).I32(s.heightUnits);
  if (s.schema == 3) {
    w.Date(kSequenceOffset);
  }
  if (s.schema >= 2) {
    WriteFlagManager(w, s);
  }
  w.I32(static_cast<std::int32_t>(s.columns.size()));
  for (const auto& column : s.columns) {
    WriteColumn(w, column);
  }
  if (s.schema == 1) {
    WriteFlagManager(w, s);
    w.I32(0).Put(std::uint16_t{0}).Put(std::uint16_t{0});
  }
  const auto wind = s.wind;
  w.I32(wind);
  if (wind < 12) {
    w.Raw(s.channelDescription);
  }
  if (wind >= 3) {
    w.Text(s.name);
  }
  if (wind >= 2) {
    w.Text("text 2");
  }
  if (wind >= 18) {
    WriteLocation(w);
    w.I32(0);
  } else if (wind >= 11) {
    w.I32(2);
    for (const float elevation : {321.0F, 5.0F}) {
      if (wind >= 12) {
        w.I32(0);
      }
      WriteLocation(w, 2, elevation);
    }
    w.I32(0);
  } else {
    if (wind >= 2) {
      WriteLocation(w, 1);
    }
    w.F32(s.elevation).I32(s.elevationUnit);
  }
  w.I32(1).I32(2).I32(3);
  if (wind >= 8) {
    w.I32(4);
  }
  if (wind >= 19) {
    w.I32(5);
  }
  w.I32(6).F32(0.5F);
  if (wind >= 18) {
    w.Put(std::uint16_t{0}).I32(1).F32(12.0F).I32(0).I32(2).F32(10.0F).F32(11.0F).I32(1).F32(9.0F);
  } else if (wind >= 14) {
    w.F32(12.0F);
  }
  if (wind >= 5) {
    w.Byte(1).F32(8888.0F);
  }
  if (wind >= 18) {
    for (std::int32_t code = 0; code < 7; ++code) {
      w.I32(code % 4);
    }
    w.F32(2.0F).Byte(1);
  } else if (wind == 17) {
    w.I32(3);
  }
  if (wind >= 10 && wind <= 12) {
    w.Byte(0).I32(0);
  }
  if (wind >= 9) {
    w.F32(1.2F);
  }
  if (wind >= 4) {
    w.Raw(s.flagRules);
  }
  if (wind >= 1 && wind <= 6) {
    w.Raw(s.templateBytes);
  }
  if (wind >= 7) {
    w.Byte(1).Text("AeolyteDataSetAppendSettings").I32(1).I32(1).I32(4).Text("next.txt").I32(1).I32(2).I32(3);
  }
  if (wind >= 15) {
    w.I32(1).Date(kSequenceStart).Date(kSequenceStart).Text("mast serviced");
  }
  if (wind >= 6 && wind <= 15) {
    w.I32(0);
  }
  if (wind >= 16) {
    w.Text("text 3");
  }
}

inline std::string SequenceBytes(const SSequenceContents& contents) {
  CLegacyWriter w;
  WriteSequence(w, contents);
  return w.Bytes();
}

}  // namespace LegacyFileOpen::testing

namespace LegacyFileOpen::testing {

// A modification record of `schema`, laid out for the given compatibility
// value (0, or the format version of an early writer).
inline void WriteModification(CLegacyWriter& w, std::int32_t schema, std::int32_t kind, std::int32_t compatibility = 0,
                              const std::string& text1 = "first", std::vector<std::uint8_t> packed = {1, 2, 3}) {
  w.I32(schema).I32(kind).Text(text1).Text("second");
  w.Date(kSequenceStart).Date(SLegacyDate{kLegacyDateValid, 43832.0}).Date(SLegacyDate{});
  w.I32(144);
  w.ArchiveCount(2);
  if (schema >= 1) {
    w.Text("Speed 80").Text("Dir 78");
  } else {
    w.I32(0).I32(1);
  }
  w.I32(-7);
  if (schema >= 2) {
    w.Text("engineer");
  }
  if (compatibility == 0) {
    if (schema >= 3) {
      w.I32(1).Text("appended.txt");
    }
    if (schema == 4) {
      w.ArchiveCount(2).F32(1.5F).F32(-2.0F);
    } else if (schema >= 5) {
      w.I32(2).F32(1.5F).F32(-2.0F);
    }
    if (schema == 6) {
      w.I32(static_cast<std::int32_t>(packed.size()));
      for (const auto byte : packed) {
        w.Byte(byte);
      }
    }
  } else if (schema == 3 || schema == 4) {
    w.ArchiveCount(2).F32(1.5F).F32(-2.0F);
  }
}

inline std::string HistoryBytes(const std::vector<std::int32_t>& schemas, std::int32_t compatibility = 0,
                                std::int32_t kind = 105) {
  CLegacyWriter w;
  w.I32(0).Text("history").I32(0).I32(static_cast<std::int32_t>(schemas.size()));
  for (const auto schema : schemas) {
    WriteModification(w, schema, kind, compatibility);
  }
  return w.Bytes();
}

// A flag rule manager of one rule of schema 0 and one of schema 1 (flag
// IDs 1 and 2); both name the column at `column` by index in their
// criterion, and the first flags it by index too.
inline std::string FlagRulesBytes(std::int32_t column) {
  CLegacyWriter w;
  w.I32(0).Put(std::uint16_t{2});
  for (const std::int32_t schema : {0, 1}) {
    w.I32(schema).Put(static_cast<std::uint16_t>(schema + 1)).Text("rule " + std::to_string(schema)).Text("");
    w.I32(1).I32(1).I32(0).I32(column).I32(0).I32(3).I32(10).I32(0);
    w.I32(0).I32(0).Put(std::uint16_t{0});
    w.I32(1);
    if (schema == 0) {
      w.Put(static_cast<std::uint16_t>(column));
    } else {
      w.I32(0).Byte(1).Text("Named").I32(-1);
    }
  }
  return w.Bytes();
}

struct SWorkbookContents {
  std::string product = "Aeolyte";
  std::string writer = "4.2.1";
  std::int32_t format = 41;
  SSequenceContents sequence{};
  std::string history = HistoryBytes({0, 1, 2, 3, 4, 5, 6});
};

// An older workbook whose codes and column references the conversion
// into a dataset knows: heights in metres, one measured column that names
// no other column, and a history of file imports, whose packed blocks
// hold no revision.
inline SWorkbookContents ConvertibleWorkbookContents() {
  SWorkbookContents contents;
  contents.history = HistoryBytes({0, 1, 2, 3, 4, 5, 6}, 0, 1100);
  contents.sequence.heightUnits = 0;
  for (SColumnContents& column : contents.sequence.columns) {
    column.calculatedSwitch = 0;
    column.extraIndexes.clear();
    column.related.clear();
  }
  return contents;
}

// The content of an older workbook, before any container.
inline std::string WorkbookBytes(const SWorkbookContents& contents) {
  CLegacyWriter w;
  w.Text(contents.product).Text(contents.writer).I32(contents.format);
  WriteSequence(w, contents.sequence);
  w.Raw(contents.history);
  return w.Bytes();
}

}  // namespace LegacyFileOpen::testing

namespace LegacyFileOpen::testing {

// A reference of schema 5 to the workbook at `path` (".\\name" is
// relative to the MCP file's folder).
inline void WriteWorkbookReference(CLegacyWriter& w, const std::string& path) {
  w.I32(5).Text(path).Text("").Byte(0).I32(0).Byte(0).I32(0).I32(0).I32(0);
}

// An MCP file of schema 0 to 2 (families only) or 11 (families and no
// adjustment), before any container.
inline std::string McpFileBytes(std::int32_t schema, const std::vector<std::string>& onsite,
                                const std::vector<std::string>& longTerm, const std::string& signature = "AeolyteMCP") {
  CLegacyWriter w;
  w.Text(signature).Text("4.1").I32(schema);
  if (schema >= 3) {
    w.I32(11);
  }
  for (const auto* family : {&onsite, &longTerm}) {
    if (schema >= 1) {
      w.I32(0);
    }
    w.I32(static_cast<std::int32_t>(family->size()));
    for (const auto& path : *family) {
      WriteWorkbookReference(w, path);
    }
  }
  if (schema >= 3) {
    w.I32(0);
  }
  return w.Bytes();
}

}  // namespace LegacyFileOpen::testing
