/*
 * Draws one fixed picture with CEmfDC and checks the bytes it produces, record by record.
 * DrawSample returns the file, Records cuts it up by the type and size that open each record, and
 * OfType picks those of one type, keeping their order. The tests then read fields at byte offsets
 * counted from the record's own start, so offset 8 is the first field after type and size. A
 * malformed file yields no records, which the size assertions catch before a record is indexed.
 * The last test compares a saved file with the bytes in memory.
 */
#include "platform/emf_draw_context.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

// The readers copy with memcpy because a field in a byte buffer need not be aligned for its type.
// They check no bounds, so the caller must know that the record reaches that far.
struct SRecord {
  std::uint32_t nType = 0;
  std::vector<std::uint8_t> bytes;  // the whole record

  std::uint32_t U32(std::size_t offset) const {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
  }
  std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
  std::u16string Wide(std::size_t offset, std::size_t count) const {
    std::u16string text(count, u'\0');
    std::memcpy(text.data(), bytes.data() + offset, count * 2);
    return text;
  }
};

// Splits the file into its records; empty when a size does not fit.
std::vector<SRecord> Records(const std::vector<std::uint8_t>& file) {
  std::vector<SRecord> records;
  std::size_t at = 0;
  while (at + 8 <= file.size()) {
    SRecord record;
    std::memcpy(&record.nType, file.data() + at, 4);
    std::uint32_t nSize = 0;
    std::memcpy(&nSize, file.data() + at + 4, 4);
    // A size of 0 would keep the loop at the same place for ever, and anything below 8 cannot hold
    // the type and size themselves.
    if (nSize < 8 || nSize % 4 != 0 || at + nSize > file.size()) {
      return {};
    }
    record.bytes.assign(file.begin() + static_cast<std::ptrdiff_t>(at),
                        file.begin() + static_cast<std::ptrdiff_t>(at + nSize));
    records.push_back(std::move(record));
    at += nSize;
  }
  // One to seven bytes left at the end form no record, so `at` stops short of the file's size and
  // the whole file is rejected.
  return at == file.size() ? records : std::vector<SRecord>{};
}

std::vector<SRecord> OfType(const std::vector<SRecord>& records, std::uint32_t nType) {
  std::vector<SRecord> found;
  for (const SRecord& r : records) {
    if (r.nType == nType) {
      found.push_back(r);
    }
  }
  return found;
}

// The tests depend on these numbers and on the number of calls. Two pens are selected so that the
// first has to be replaced, and the 4 by 2 image goes into an 8 by 4 rectangle so that source and
// target sizes differ.
std::vector<std::uint8_t> DrawSample() {
  CEmfDC dc(300, 200);
  dc.SelectPen({EPenStyle::Solid, 1, MakeColorRef(210, 210, 210)});
  dc.MoveTo(10, 10);
  dc.LineTo(100, 10);
  dc.SelectPen({EPenStyle::Solid, 2, MakeColorRef(255, 0, 0)});
  dc.SelectBrush(SBrush::Solid(MakeColorRef(0, 0, 255)));
  dc.Rectangle({20, 20, 60, 50});
  dc.Ellipse({70, 20, 90, 40});
  dc.Polygon({{1, 1}, {5, 1}, {3, 4}});
  dc.FillSolidRect({0, 150, 300, 200}, MakeColorRef(0, 255, 0));
  dc.SelectFont({kProgramFontFace, -11, true});
  dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
  dc.SetBkMode(EBackgroundMode::Transparent);
  dc.TextOut(150, 120, "Wind m/s");
  QImage mark(4, 2, QImage::Format_RGB32);
  mark.fill(Qt::gray);
  dc.DrawImage({200, 100, 208, 104}, mark, ERasterOperation::And);
  return dc.GetBytes();
}

TEST(EmfDrawContext, TheFileOpensAsAnEnhancedMetafileOfThePicturesSize) {
  const std::vector<std::uint8_t> file = DrawSample();
  const std::vector<SRecord> records = Records(file);
  ASSERT_GE(records.size(), 3u);
  const SRecord& header = records.front();
  ASSERT_EQ(header.nType, 1u);
  EXPECT_EQ(header.U32(40), 0x464D4520u);  // " EMF"
  EXPECT_EQ(header.U32(44), 0x00010000u);
  EXPECT_EQ(header.U32(48), file.size());
  EXPECT_EQ(header.U32(52), records.size());
  // Bounds in pixels and frame in hundredths of a millimetre at 96 dpi.
  EXPECT_EQ(std::vector<std::int32_t>({header.I32(8), header.I32(12), header.I32(16), header.I32(20)}),
            std::vector<std::int32_t>({0, 0, 299, 199}));
  // 300 pixels are 300 * 2540 / 96 = 7937.5 and 200 pixels are 5291.67 hundredths of a millimetre;
  // both are cut to whole numbers.
  EXPECT_EQ(std::vector<std::int32_t>({header.I32(24), header.I32(28), header.I32(32), header.I32(36)}),
            std::vector<std::int32_t>({0, 0, 7937, 5291}));
  EXPECT_EQ(records.back().nType, 14u);
  EXPECT_EQ(records.back().bytes.size(), 20u);
  // Every object handle the records use lies inside the table.
  const std::uint32_t nHandles = header.U32(56) & 0xFFFF;
  // Handle 0 stands for the metafile itself, so created objects start at 1 and stay below the
  // header's count.
  for (std::uint32_t nType : {38u, 39u, 82u}) {
    for (const SRecord& r : OfType(records, nType)) {
      EXPECT_GE(r.U32(8), 1u);
      EXPECT_LT(r.U32(8), nHandles);
    }
  }
}

TEST(EmfDrawContext, ShapesAndTextAreWrittenWithTheirObjects) {
  const std::vector<SRecord> records = Records(DrawSample());
  const std::vector<SRecord> pens = OfType(records, 38);
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_EQ(pens[0].U32(24), MakeColorRef(210, 210, 210));
  EXPECT_EQ(pens[1].I32(16), 2);
  // The first pen is deleted once the second replaces it.
  const std::vector<SRecord> deleted = OfType(records, 40);
  ASSERT_FALSE(deleted.empty());
  EXPECT_EQ(deleted[0].U32(8), pens[0].U32(8));
  const std::vector<SRecord> rectangles = OfType(records, 43);
  ASSERT_EQ(rectangles.size(), 1u);
  EXPECT_EQ(rectangles[0].I32(8), 20);
  // The drawn bottom edge of 50 is exclusive, while the record holds the last row inside, 49.
  EXPECT_EQ(rectangles[0].I32(20), 49);
  const std::vector<SRecord> fills = OfType(records, 76);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].U32(40), 0x00F00021u);  // the brush's pattern
  // The record holds position and size, not corners: the height is 200 - 150 = 50.
  EXPECT_EQ(std::vector<std::int32_t>({fills[0].I32(24), fills[0].I32(28), fills[0].I32(32), fills[0].I32(36)}),
            std::vector<std::int32_t>({0, 150, 300, 50}));
  const std::vector<SRecord> fonts = OfType(records, 82);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].I32(12), -11);
  EXPECT_EQ(fonts[0].I32(28), 700);
  EXPECT_EQ(fonts[0].Wide(40, 14), u"MS Shell Dlg 2");
  const std::vector<SRecord> aligns = OfType(records, 22);
  ASSERT_EQ(aligns.size(), 1u);
  EXPECT_EQ(aligns[0].U32(8), TA_CENTER | TA_BOTTOM);
  const std::vector<SRecord> texts = OfType(records, 84);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].I32(36), 150);
  EXPECT_EQ(texts[0].I32(40), 120);
  // This has to hold before the text is read, because Wide copies 8 * 2 = 16 bytes unchecked. The
  // field at 48 gives the text's offset from the start of the record.
  ASSERT_EQ(texts[0].U32(44), 8u);
  EXPECT_EQ(texts[0].Wide(texts[0].U32(48), 8), u"Wind m/s");
  const std::vector<SRecord> images = OfType(records, 81);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].U32(68), 0x008800C6u);  // combined with AND
  EXPECT_EQ(images[0].I32(72), 8);
  EXPECT_EQ(images[0].I32(76), 4);
}

TEST(EmfDrawContext, SavingWritesTheWholeFileOrNothing) {
  // File names are appended to the folder without a separator, so the path must already end in
  // one.
  const std::string folder = CreateUniqueTempFolder("aeolyte_emf");
  ASSERT_FALSE(folder.empty());
  CEmfDC dc(40, 30);
  dc.Rectangle({1, 1, 10, 10});
  const std::vector<std::uint8_t> expected = dc.GetBytes();
  ASSERT_TRUE(dc.Save(folder + "plot.emf"));
  std::ifstream stream(folder + "plot.emf", std::ios::binary);
  // The stream iterators take the bytes raw, without skipping white space. The parentheses around
  // the first one keep the line from being parsed as a function declaration.
  const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, expected);
  EXPECT_FALSE(dc.Save(folder + "missing/plot.emf"));
  EXPECT_FALSE(dc.Save(folder));
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

}  // namespace
}  // namespace platform
