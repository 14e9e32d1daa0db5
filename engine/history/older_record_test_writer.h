/*
 * Builds packed records of an older version field by field, so that history texts can be tested
 * without stored workbooks. The settings and results writers return plain byte strings;
 * RecordWithResults joins them behind the schema and kind and adds a dataset. The order and width
 * of the writes are the format: a field moved, dropped or widened shifts whatever a reader takes
 * after it. Where a list is written here, its count goes ahead of its items.
 */
#pragma once
// For the older records' history texts: an older dataset of named columns
// with their associated columns and flags, and packed records of each kind
// the texts describe, as the older version stored them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"
#include "engine/io/workbookfiles/legacy/legacy_data_column.h"
#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"
#include "engine/io/workbookfiles/legacy/legacy_vertical_extrapolation_test_writer.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"

namespace aeolyx_engine_lib::modification_texts::older_records {

namespace lfo = LegacyFileOpen;
using lfo::testing::CLegacyWriter;

// Day numbers: the two differ by 1.0, so a range from the first to the second spans one day.
inline const lfo::SLegacyDate kFirst{lfo::kLegacyDateValid, 43831.0};   // 1 January 2020
inline const lfo::SLegacyDate kSecond{lfo::kLegacyDateValid, 43832.0};  // 2 January 2020

// Columns 0 to 3 are a speed with its minimum, maximum and deviation;
// column 4 names a deviation column the table lacks.
inline lfo::testing::SSequenceContents OlderDataset(std::int32_t heightUnits) {
  lfo::testing::SSequenceContents contents;
  const auto column = [](const char* name, std::vector<std::pair<std::int32_t, std::int32_t>> related) {
    lfo::testing::SColumnContents c;
    c.name = name;
    c.related = std::move(related);
    return c;
  };
  // The second number of each pair is a position in this same list, so a column inserted ahead
  // would change what 1, 2 and 3 refer to. Six columns make 0 to 5 valid, which leaves 9 outside.
  contents.columns = {column("Spd 80", {{lfo::kRelatedMinimum, 1}, {lfo::kRelatedMaximum, 2}, {lfo::kRelatedStandardDeviation, 3}}),
                  column("Spd 80 min", {}), column("Spd 80 max", {}), column("Spd 80 SD", {}),
                  column("Spd 60", {{lfo::kRelatedStandardDeviation, 9}}), column("Dir 78", {})};
  contents.heightUnits = heightUnits;
  contents.flags = {{3, "Icing"}, {4, "Synthetic"}};
  return contents;
}

inline void WriteRange(CLegacyWriter& w, bool limited) {
  // Both dates are written even when the byte says the range is not limited, so the fields that
  // follow keep their place in either case.
  w.I32(0).Byte(limited ? 1 : 0).I32(0).Date(kFirst).Date(kSecond);
}

// Results of the kind that hold nothing.
inline std::string EmptyResults(std::int32_t kind) {
  CLegacyWriter w;
  // This kind holds two result blocks with one more number each. Any other kind gets the shape
  // that FileResults gives an empty list: a zero uint16 and a zero count.
  if (kind == 1102) {
    w.Put(std::uint16_t{0}).I32(0).I32(0).Put(std::uint16_t{0}).I32(0).I32(0);
  } else {
    w.Put(std::uint16_t{0}).I32(0);
  }
  return w.Bytes();
}

// A packed block as the older version stored it: schema, kind, a byte,
// the settings, the results, and the dataset as it was.
inline lfo::CLegacyDataModification RecordWithResults(std::int32_t kind, const std::string& settings,
                                                      const std::string& results,
                                                      const lfo::testing::SSequenceContents& dataset = OlderDataset(0)) {
  CLegacyWriter w;
  // Settings and results go in as given, with no check or padding, so each must be complete for
  // its kind. A field missing from the settings would make a reader take results bytes in its
  // place.
  w.I32(6).I32(kind).Byte(0).Raw(settings).Raw(results);
  w.Raw(lfo::testing::SequenceBytes(dataset));
  lfo::CLegacyDataModification record;
  // The kind stands both here and in the packed bytes; the two must agree.
  record.m_nType = kind;
  // The writers of this header pack no such text, so finding it in a history text shows that it
  // was taken from this field and not worked out from the packed data.
  record.m_sText2 = "stored description";
  const std::string bytes = w.Bytes();
  record.m_acPackedData.assign(bytes.begin(), bytes.end());
  return record;
}

// The same with empty results of the kind.
inline lfo::CLegacyDataModification Record(std::int32_t kind, const std::string& settings,
                                    const lfo::testing::SSequenceContents& dataset = OlderDataset(0)) {
  // Suits kinds whose empty results have one of the two shapes of EmptyResults; others need
  // RecordWithResults with bytes of their own.
  return RecordWithResults(kind, settings, EmptyResults(kind), dataset);
}

// The per-file results of an import or append.
inline std::string FileResults(const std::vector<lfo::SLegacyImportResult>& files) {
  CLegacyWriter w;
  w.Put(std::uint16_t{0}).I32(static_cast<std::int32_t>(files.size()));
  for (const auto& file : files) {
    // The three texts alternate with the three numbers, and each file repeats the leading uint16.
    // The order is that of the stream, so it must not be rearranged to group like fields.
    w.Put(std::uint16_t{0}).Text(file.m_sFileName).I32(file.m_nCode).Text(file.m_sText1).I32(file.m_nValue);
    w.Text(file.m_sText2).I32(file.m_nCount);
  }
  return w.Bytes();
}

// One corrected column: its label and the mean on either side of the correction.
struct SMeanChange {
  std::string label;
  float before;
  float after;
};

// The statistics of schema 0 before and after a correction, of which the
// means differ.
inline std::string BeforeAndAfter(const std::vector<SMeanChange>& columns) {
  CLegacyWriter w;
  w.Put(std::uint16_t{0}).I32(static_cast<std::int32_t>(columns.size()));
  // The mean is the fourth of twelve fields and the only one that varies. With the others
  // constant, a difference between the two blocks of a column can come from the mean alone.
  const auto stats = [&w](float mean) {
    w.I32(0).I32(0).I32(144).F32(mean).F32(0.0F).F32(9.0F).F32(0.0F).I32(0).F32(0.0F).F32(0.0F).F32(0.0F).F32(0.0F);
  };
  for (const auto& column : columns) {
    w.Put(std::uint16_t{0}).I32(4).Text(column.label).Text("m/s");
    // Position alone tells the two blocks apart, so the earlier state must be written first.
    stats(column.before);
    stats(column.after);
  }
  return w.Bytes();
}

// A bare list of names: two names give the uint16, the count 2 and then the two texts.
inline std::string Files(const std::vector<std::string>& names) {
  CLegacyWriter w;
  w.Put(std::uint16_t{0}).I32(static_cast<std::int32_t>(names.size()));
  for (const auto& name : names) {
    w.Text(name);
  }
  return w.Bytes();
}

// Leaves the layout to the shared extrapolation writer and varies only the heights; the other
// argument stays 1.
inline std::string Extrapolation(const std::vector<float>& heights) {
  CLegacyWriter w;
  lfo::testing::WriteVerticalExtrapolation(w, 1, heights);
  return w.Bytes();
}

// The parts of reconstruction settings that a test may vary; Reconstruction writes the rest as
// constants. The defaults describe one reference dataset with columns 0 and 4, the second of which
// has a related column missing from the table of OlderDataset.
struct SReconstruction {
  std::int32_t target = 0;
  std::int32_t method = -1;
  std::int32_t markov = 1;
  bool limited = true;
  // Differs by default from the three fixed texts written beside it; setting it to "Other" makes
  // all four equal.
  std::string sameHeight = "Same";
  std::vector<std::vector<std::int32_t>> datasets{{0, 4}};
};

inline std::string Reconstruction(const SReconstruction& r) {
  CLegacyWriter w;
  w.Put(std::uint16_t{3}).I32(r.target).I32(r.method).I32(12).F32(3.25F).Byte(1).F32(0.8F).Byte(1).Byte(0).Byte(1);
  w.Text("Other").Text(r.sameHeight).Text("Other").Text("Other").I32(1);
  WriteRange(w, r.limited);
  w.I32(r.markov).I32(static_cast<std::int32_t>(r.datasets.size()));
  for (std::size_t n = 0; n < r.datasets.size(); ++n) {
    // Names are numbered from 1, so two datasets become "Mast 1" and "Mast 2" while their file
    // name stays the same.
    w.I32(1).Text("mast.aeolyx").Text("Mast " + std::to_string(n + 1));
    w.I32(static_cast<std::int32_t>(r.datasets[n].size()));
    for (const std::int32_t column : r.datasets[n]) {
      w.I32(column);
    }
    // Written after the columns of each dataset, also when it has none; without it the next
    // dataset would start too early.
    w.I32(0);
  }
  return w.Bytes();
}

// Writes the method, the range and the columns, then as many scale and offset pairs as the method
// calls for: one for 0, twelve for 1, four for 3. Another method ends after the columns.
inline std::string ScaleAndOffset(std::int32_t method, std::vector<std::int32_t> columns, bool limited) {
  CLegacyWriter w;
  w.Put(std::uint16_t{1}).I32(method);
  WriteRange(w, limited);
  w.I32(static_cast<std::int32_t>(columns.size()));
  for (const std::int32_t column : columns) {
    w.I32(column);
  }
  const auto pair = [&w](float scale, float offset) { w.I32(0).F32(scale).F32(offset); };
  if (method == 0) {
    pair(1.05F, -0.2F);
  } else if (method == 1) {
    w.I32(0);
    for (int month = 0; month < 12; ++month) {
      // The cast keeps the quarter steps: month 1 gives 1.25 and month 11 gives 3.75. Integer
      // division would give months 0 to 3 the same scale.
      pair(1.0F + static_cast<float>(month) / 4, 0.5F);
    }
  } else if (method == 3) {
    // The 4 is the count of the pairs below and must change together with the loop bound.
    w.I32(0).I32(4);
    for (int sector = 0; sector < 4; ++sector) {
      // This scale is exactly representable as a float, so no rounding happens when it is stored;
      // the offsets 0 to 3 tell the sectors apart.
      pair(1234567.5F, static_cast<float>(sector));
    }
  }
  return w.Bytes();
}

inline std::string SpecialAdjustments(std::int32_t adjustment, const std::vector<std::int32_t>& columns) {
  CLegacyWriter w;
  w.Put(std::uint16_t{0}).I32(adjustment).I32(static_cast<std::int32_t>(columns.size()));
  for (const std::int32_t column : columns) {
    // Each column carries its own pair of dates. They lack the leading number and the limited byte
    // of WriteRange, so that helper cannot be used here.
    w.Put(std::uint16_t{0}).I32(column).I32(0).Date(kFirst).Date(kSecond);
  }
  return w.Bytes();
}

// Two column numbers and whether the pair is in use.
struct SPair {
  bool active;
  std::int32_t a, b;
};

inline std::string TowerDistortion(const std::vector<SPair>& pairs, bool limited) {
  CLegacyWriter w;
  w.Put(std::uint16_t{0}).I32(0);
  WriteRange(w, limited);
  w.I32(static_cast<std::int32_t>(pairs.size()));
  for (const auto& p : pairs) {
    // Inactive pairs are written and counted like active ones, with a 0 byte, so it is left to the
    // reader to pass over them.
    w.Put(std::uint16_t{0}).Byte(p.active ? 1 : 0).I32(p.a).I32(p.b).I32(0).Put(std::uint16_t{0});
    w.I32(0).Byte(0).I32(0).I32(0).I32(0).I32(0).F32(1.5F).F32(0.5F);
  }
  return w.Bytes();
}

}  // namespace aeolyx_engine_lib::modification_texts::older_records
