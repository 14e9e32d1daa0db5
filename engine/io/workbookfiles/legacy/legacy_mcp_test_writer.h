#pragma once
// Writes the records of an older MCP file as version 4 laid them out, for
// the tests of their readers and of their conversion: MCP algorithm
// settings of every kind, algorithm lists, pathway inputs, long-term
// adjustments with their result rows, workbook references and whole files
// of the newest schema. Each description's defaults are distinct values
// that the tests expect back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_vertical_extrapolation_test_writer.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"

namespace LegacyFileOpen::testing {

enum class ESettings { Linear, SpeedSort, PiecewiseLinear, ConstantOffset, Matrix };

// Settings of `kind` with base schema `schema`: 12 sectors, 4 divisions,
// cutoff 3.5 (on), the abbreviation "LLS", and the kind's own fields.
inline void WriteSettings(CLegacyWriter& w, ESettings kind, std::int32_t schema = 3, std::int32_t ownSchema = 0) {
  w.I32(schema).I32(12).I32(4);
  if (schema == 3) {
    w.I32(77);
  }
  if (schema <= 1) {
    w.I32(0);
  }
  w.F32(3.5F);
  if (schema <= 1) {
    w.Byte(0);
  }
  w.Byte(1);
  if (schema >= 1) {
    w.Byte(1);
  }
  w.Text("LLS").I32(ownSchema);
  switch (kind) {
    case ESettings::Linear:
      w.Byte(1);
      break;
    case ESettings::SpeedSort:
      w.F32(4.5F);
      break;
    case ESettings::PiecewiseLinear:
      w.I32(6);
      break;
    case ESettings::ConstantOffset:
      w.Byte(1).F32(2.5F);
      break;
    case ESettings::Matrix:
      w.I32(1).I32(2).I32(3);
      break;
  }
}

inline ESettings SettingsOfType(std::int32_t type) {
  switch (type) {
    case 4:
      return ESettings::SpeedSort;
    case 5:
      return ESettings::PiecewiseLinear;
    case 7:
      return ESettings::Matrix;
    case 8:
      return ESettings::ConstantOffset;
    default:
      return ESettings::Linear;
  }
}

inline void WriteAlgorithms(CLegacyWriter& w, const std::vector<std::int32_t>& types) {
  w.I32(static_cast<std::int32_t>(types.size()));
  for (const auto type : types) {
    w.I32(type);
    WriteSettings(w, SettingsOfType(type));
  }
}

// A period of schema 1: start, end and the zone (a span in days).
inline void WriteDateRange(CLegacyWriter& w, const SLegacyDate& start = kSequenceStart, const SLegacyDate& end = {},
                           const SLegacyDate& zone = {}) {
  w.I32(1).Date(start).Date(end).Date(zone);
}

// Pathway inputs of `schema` without extrapolation settings
// (`withExtrapolation` writes the byte that says they follow).
inline void WritePathway(CLegacyWriter& w, std::int32_t schema, bool withExtrapolation = false) {
  w.I32(schema);
  if (schema >= 1) {
    w.Byte(1);
  }
  WriteSettings(w, ESettings::Linear);
  if (schema >= 1) {
    w.Byte(0);
  } else {
    WriteSettings(w, ESettings::Linear);
  }
  w.I32(2).F32(0.1F).F32(0.2F).I32(1).F32(0.3F);
  if (schema < 2) {
    w.I32(0);
  } else {
    w.Text("pathway");
  }
  w.Byte(1).F32(1.0F).Byte(0).F32(2.0F);
  w.I32(1).I32(2020).I32(7);
  w.Byte(withExtrapolation ? 1 : 0);
}

// Column statistics of schema 1: the count, the four figures, the possible
// steps, the two means of monthly means, the Weibull block with its method.
struct SStatisticsContents {
  std::int32_t count = 10;
  float figures[4] = {6.5F, 1.0F, 12.0F, 2.0F};  // mean, minimum, maximum, SD
  std::int32_t possible = 20;
  float means[2] = {6.6F, 6.4F};
  float weibull[2] = {2.1F, 7.3F};  // k, A
  std::int32_t method = 0;
};

inline void WriteStatistics(CLegacyWriter& w, const SStatisticsContents& s) {
  w.I32(1).I32(0).I32(s.count);
  for (const float figure : s.figures) {
    w.F32(figure);
  }
  w.I32(s.possible).F32(s.means[0]).F32(s.means[1]).I32(0).F32(s.weibull[0]).F32(s.weibull[1]).I32(s.method);
}

// One long-term adjustment of schema 1, its fields in stored order.
struct SAdjustmentContents {
  std::int32_t id = 1;
  std::int32_t onsite = 0;
  std::int32_t kind = 2;
  std::int32_t reference = 0;
  std::string name{};  // "LTA " and the ID when empty
  std::uint8_t switches[2] = {1, 0};
  SLegacyDate periodEnd{};
  std::int32_t value1 = 5;
  std::vector<std::int32_t> algorithms{0, 4, 8};
  std::int32_t value2 = 6;
  std::uint8_t switch3 = 1;
  SLegacyDate secondPeriodEnd{};
  // Written as the pathway inputs' extrapolation settings when given.
  std::optional<SVEContents> extrapolation{};
  std::int32_t values[3] = {7, 8, 9};
  SStatisticsContents rowStatistics{};
};

inline void WriteAdjustment(CLegacyWriter& w, const SAdjustmentContents& a) {
  w.I32(1).I32(a.id).I32(a.onsite).I32(a.kind).I32(a.reference);
  w.Text(a.name.empty() ? "LTA " + std::to_string(a.id) : a.name).Byte(a.switches[0]).Byte(a.switches[1]);
  WriteDateRange(w, kSequenceStart, a.periodEnd);
  w.I32(a.value1);
  WriteAlgorithms(w, a.algorithms);
  WriteSettings(w, ESettings::ConstantOffset);
  WriteSettings(w, ESettings::Linear);
  w.I32(a.value2).Byte(a.switch3);
  WriteDateRange(w, kSequenceStart, a.secondPeriodEnd);
  WritePathway(w, 2, a.extrapolation.has_value());
  if (a.extrapolation) {
    WriteVerticalExtrapolation(w, *a.extrapolation);
  }
  w.I32(a.values[0]).I32(a.values[1]).I32(a.values[2]).I32(1);
  w.I32(1).I32(2).Byte(1).Byte(0).I32(3).Byte(1).I32(4).I32(5).Text("row").Text("text");
  WriteStatistics(w, a.rowStatistics);
  WriteStatistics(w, a.rowStatistics);
}

inline void WriteAdjustment(CLegacyWriter& w, std::int32_t id, std::int32_t onsite, std::int32_t kind,
                            std::int32_t reference) {
  WriteAdjustment(w, SAdjustmentContents{.id = id, .onsite = onsite, .kind = kind, .reference = reference});
}

// A workbook reference of schema 8, its fields in stored order.
struct SReferenceContents {
  std::string path{};  // ".\\name" is relative to the MCP file's folder
  std::string text{};
  std::uint8_t switches[2] = {0, 0};  // before and after the colour
  std::int32_t colour = 0x00336699;
  std::int32_t primaries[3] = {-1, -1, -1};  // speed, direction, temperature
  std::uint8_t hasPeriod = 0;
  SLegacyDate periodEnd{};
};

inline void WriteReference(CLegacyWriter& w, const SReferenceContents& r) {
  w.I32(8).Byte(0).Text(r.path).Text(r.text).Byte(r.switches[0]).I32(r.colour).Byte(r.switches[1]);
  w.I32(r.primaries[0]).I32(r.primaries[1]).I32(r.primaries[2]).I32(0).Byte(r.hasPeriod);
  WriteDateRange(w, kSequenceStart, r.periodEnd);
}

// An MCP file of schema 18 with its families and adjustments, before any
// container.
inline std::string McpFileWithAdjustmentsBytes(const std::vector<SReferenceContents>& onsite,
                                                const std::vector<SReferenceContents>& longTerm,
                                                const std::vector<SAdjustmentContents>& adjustments) {
  CLegacyWriter w;
  w.Text("AeolyteMCP").Text("4.1").I32(18).I32(11);
  for (const auto* family : {&onsite, &longTerm}) {
    w.I32(0).I32(static_cast<std::int32_t>(family->size()));
    for (const auto& reference : *family) {
      WriteReference(w, reference);
    }
  }
  w.I32(static_cast<std::int32_t>(adjustments.size()));
  for (const auto& adjustment : adjustments) {
    WriteAdjustment(w, adjustment);
  }
  return w.Bytes();
}

}  // namespace LegacyFileOpen::testing
