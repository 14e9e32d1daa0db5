#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/streams/base64.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_header_texts.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_table_elements.h"
#include "ui/plots/plot_extreme_value_ewts.h"
#include "ui/plots/plot_wind_shear_and_speed_by_hour.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::CWorkbook;

QImage Picture(const std::string& base64) {
  const std::string bytes = utilities::DecodeBase64(base64);
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG")
      .convertToFormat(QImage::Format_RGB32);
}

std::size_t CountPixelsOf(const QImage& image, platform::ColorRef color) {
  const QRgb wanted = qRgb(platform::GetRed(color), platform::GetGreen(color), platform::GetBlue(color));
  std::size_t count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* pLine = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      count += (pLine[x] & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
    }
  }
  return count;
}

std::unique_ptr<CReportDefinition> LoadDefinition(const file_functions::CTemporaryFolder& folder, const char* szText) {
  const std::string path = folder.GetPath() + "ReportDefinition-elements.xml";
  std::ofstream(path, std::ios::binary) << szText;
  auto pDefinition = std::make_unique<CReportDefinition>();
  EXPECT_TRUE(pDefinition->LoadFile(path));
  return pDefinition;
}

class ReportElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_strDatasetID =
        testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"))
            .m_sDatasetID;
    m_pFilter = std::make_unique<CFilterCriteria>(m_workbook);
  }
  aeolyx_engine_lib::CDataFrame& Frame() { return *m_workbook.GetDataset(m_strDatasetID)->GetDataFrame(""); }

  file_functions::CTemporaryFolder m_folder{"report_elements"};
  CWorkbook m_workbook;
  std::string m_strDatasetID;
  std::unique_ptr<CFilterCriteria> m_pFilter;
};

// Each speed column of the mast has its own line in the diurnal profile,
// in the column's display colour.
TEST_F(ReportElementsTest, DiurnalProfileDrawsALinePerColumnOfTheType) {
  const auto pDefinition = LoadDefinition(m_folder, R"(<aeolyteml version="2">
<report_definition><name>D</name><title>D</title><sections><section pagebreak="false"><title>A</title>
  <image><id>DIURNAL_PROFILE</id><width>6</width><height>4</height><column_type>HWS</column_type></image>
</section></sections></report_definition></aeolyteml>
)");
  CReportGenerator generator(m_workbook, {m_strDatasetID}, aeolyx_engine_lib::TriKey(), *m_pFilter, *pDefinition);
  ASSERT_TRUE(generator.CreateWordReport());
  const auto& pEntity = pDefinition->m_lstNewSections[0].m_apEntities[0];
  EXPECT_EQ(pEntity->m_strOutputName, "Graph_DIURNAL_PROFILE_HWS");
  const QImage picture = Picture(pEntity->m_strOutput);
  ASSERT_EQ(picture.size(), QSize(600, 400));
  const auto columns = Frame().GetSpy().GetColumnsOfTypeAndSubtype(
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN),
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  ASSERT_GE(columns.size(), 2u);
  for (const aeolyx_engine_lib::CDataColumn* pColumn : columns) {
    const auto color = static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*pColumn));
    EXPECT_GT(CountPixelsOf(picture, color), 50u) << pColumn->GetID() << " " << std::hex << color;
  }
}


// The leftmost column that is dark over half the picture's height: the
// plot area's frame; -1 when there is none.
int FrameColumn(const QImage& image) {
  for (int x = 0; x < image.width(); ++x) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
      dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    if (dark * 2 > image.height()) {
      return x;
    }
  }
  return -1;
}

// A plot takes the picture's size before its data, so that its value axis
// is laid out for it: the time series carries the numbers of its speeds at
// its left.
TEST_F(ReportElementsTest, TimeSeriesCarriesItsValueAxisNumbers) {
  const auto pDefinition = LoadDefinition(m_folder, R"(<aeolyteml version="2">
<report_definition><name>D</name><title>D</title><sections><section pagebreak="false"><title>A</title>
  <image><id>TIMESERIES</id><width>7</width><height>4</height><column_type>HWS</column_type></image>
</section></sections></report_definition></aeolyteml>
)");
  CReportGenerator generator(m_workbook, {m_strDatasetID}, aeolyx_engine_lib::TriKey(), *m_pFilter, *pDefinition);
  ASSERT_TRUE(generator.CreateWordReport());
  const QImage picture = Picture(pDefinition->m_lstNewSections[0].m_apEntities[0]->m_strOutput);
  ASSERT_EQ(picture.size(), QSize(700, 400));
  // Laid out without its size, the axis kept no room for its numbers and
  // the frame stood at the picture's edge.
  EXPECT_GE(FrameColumn(picture), 16);
}

// The statistics by month tabulate the chosen column when it names one,
// else the main dataset's primary wind speed.
TEST_F(ReportElementsTest, StatisticsByMonthTabulateTheChosenColumn) {
  const auto pDefinition = LoadDefinition(m_folder, R"(<aeolyteml version="2">
<report_definition><name>D</name><title>D</title><sections><section pagebreak="false"><title>A</title>
  <table><id>STATISTICS_BY_MONTH</id><font>8</font></table>
</section></sections></report_definition></aeolyteml>
)");
  const aeolyx_engine_lib::CDataColumn* pTemperature = Frame().FindColumnByID("T2m");
  ASSERT_NE(pTemperature, nullptr);
  struct SCase {
    const char* szWhat;
    aeolyx_engine_lib::TriKey key;
    const char* szUnits;
    const char* szOtherUnits;
  };
  aeolyx_engine_lib::TriKey nowhere = pTemperature->GetTriKey();
  nowhere.m_sDatasetID = "no such dataset";
  const SCase cases[] = {
      {"chosen temperature", pTemperature->GetTriKey(), "(\u00B0C)", "(m/s)"},
      {"no column", aeolyx_engine_lib::TriKey(), "(m/s)", "(\u00B0C)"},
      {"a key naming no column", nowhere, "(m/s)", "(\u00B0C)"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szWhat);
    CReportGenerator generator(m_workbook, {m_strDatasetID}, c.key, *m_pFilter, *pDefinition);
    ASSERT_TRUE(generator.CreateWordReport());
    const std::string& table = pDefinition->m_lstNewSections[0].m_apEntities[0]->m_strOutput;
    EXPECT_NE(table.find(c.szUnits), std::string::npos);
    EXPECT_EQ(table.find(c.szOtherUnits), std::string::npos);
  }
}

// The kinds that are drawn rather than rendered with the report's settings
// look as the plot draws itself at the picture's size, with its axes
// labelled; the shear law comes from the report's own frame, not from the
// preference, and the shear from that frame under the report's filter.
TEST_F(ReportElementsTest, DrawnKindsLookAsTheirPlotDrawsItself) {
  const std::int32_t law = aeolyx_engine_lib::GetUserPreferences().GetDefaultShearProfileLogLawOrPowerLaw() != 0 ? 0 : 1;
  Frame().GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eShearLaw = law;
  const auto pDefinition = LoadDefinition(m_folder, R"(<aeolyteml version="2">
<report_definition><name>D</name><title>D</title><sections><section pagebreak="false"><title>A</title>
  <image><id>EXTREME_WIND_EWTS</id><width>6</width><height>4</height></image>
  <image><id>WIND_SHEAR_AND_SPEED_BY_HOUR</id><width>5</width><height>3</height></image>
</section></sections></report_definition></aeolyteml>
)");
  CReportGenerator generator(m_workbook, {m_strDatasetID}, aeolyx_engine_lib::TriKey(), *m_pFilter, *pDefinition);
  ASSERT_TRUE(generator.CreateWordReport());
  const auto& entities = pDefinition->m_lstNewSections[0].m_apEntities;

  const auto drawnAlone = [this](plotting::MPlot& plot, int width, int height) {
    plot.SetAnalysisStyle();
    plot.SetPlotSize(width, height);
    const std::string path = m_folder.GetPath() + "alone.png";
    EXPECT_TRUE(plot.WritePng(path, nullptr));
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  };
  CPlotExtremeValueEWTS ewts;
  ewts.SetData(generator.GetExtremeWind().m_ewts);
  ewts.SetTitle("EWST II");
  const QImage ewtsPicture = Picture(entities[0]->m_strOutput);
  ASSERT_EQ(ewtsPicture.size(), QSize(600, 400));
  EXPECT_TRUE(ewtsPicture == drawnAlone(ewts, 600, 400));

  aeolyx_engine_lib::CVizadivaSettingsWindShear settings(Frame(), 1, false);
  settings.m_FilterCriteria = *m_pFilter;
  aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour unit;
  unit.Generate(Frame(), settings);
  const QImage shearPicture = Picture(entities[1]->m_strOutput);
  ASSERT_EQ(shearPicture.size(), QSize(500, 300));
  for (const std::int32_t kind : {law, 1 - law}) {
    CPlotWindShearAndSpeedByHour shear;
    shear.SetData(unit, kind);
    shear.SetTitle("Wind Shear And Speed by Hour");
    EXPECT_EQ(shearPicture == drawnAlone(shear, 500, 300), kind == law) << "law " << kind;
  }
}

// A data cell of a report table's HTML with the headings that say what it
// holds: its row's and the column headings at its place in its row.
struct SHtmlCell {
  std::string text;
  std::string headings;
};

std::vector<SHtmlCell> CellsOfHtml(const std::string& html) {
  static const std::regex kRow("<tr[^>]*>(.*?)</tr>");
  static const std::regex kCell("<(th|td) class='(data|datarowheader)'([^>]*)>([^<]*)</t[hd]>");
  static const std::regex kColSpan("colspan='([0-9]+)'");
  static const std::regex kRowSpan("rowspan='([0-9]+)'");
  const auto span = [](const std::string& attributes, const std::regex& pattern) {
    std::smatch match;
    return std::regex_search(attributes, match, pattern) ? std::stoul(match[1].str()) : 1ul;
  };
  // The heading texts by table column, and the rows a cell above still
  // covers in each column.
  std::map<std::size_t, std::string> columnHeadings;
  std::map<std::size_t, std::size_t> coveredRows;
  std::vector<SHtmlCell> cells;
  for (auto row = std::sregex_iterator(html.begin(), html.end(), kRow); row != std::sregex_iterator(); ++row) {
    const std::string text = (*row)[1].str();
    std::string rowHeadings;
    std::size_t column = 0;
    for (auto cell = std::sregex_iterator(text.begin(), text.end(), kCell); cell != std::sregex_iterator(); ++cell) {
      while (coveredRows[column] > 0) {
        ++column;
      }
      const std::string attributes = (*cell)[3].str();
      const std::string content = (*cell)[4].str();
      const std::size_t columns = span(attributes, kColSpan);
      const std::size_t rows = span(attributes, kRowSpan);
      for (std::size_t c = column; c < column + columns; ++c) {
        coveredRows[c] = rows;
        if ((*cell)[1].str() == "th") {
          columnHeadings[c] += content + " ";
        }
      }
      if ((*cell)[2].str() == "datarowheader") {
        rowHeadings += content + " ";
      } else if ((*cell)[1].str() == "td") {
        cells.push_back({content, rowHeadings + columnHeadings[column]});
      }
      column += columns;
    }
    for (auto& [c, rows] : coveredRows) {
      rows = rows > 0 ? rows - 1 : 0;
    }
  }
  return cells;
}

// Every table kind a report registers, the long-term ones aside, on a
// filter that lets no step through (every speed at least 40 m/s): the
// table is not made and the report says why, or a cell that reads
// otherwise than on the whole record shows none (empty, "&nbsp;", "n/a" or "-")
// or counts nothing (0).
TEST_F(ReportElementsTest, EveryTableShowsNoFigureOfNoStep) {
  CFilterCriteria none(*m_pFilter);
  for (const aeolyx_engine_lib::CDataColumn* pColumn : Frame().GetColumns()) {
    if (pColumn->GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::HWS) {
      none.AddDataCriterionAtLeast(pColumn->GetTriKey(), 40.0f);
    }
  }
  static const std::regex kLongTerm("LTA_.*|ZK_.*|MONTHLY_SELECTION.*");
  static const std::regex kNone("|&nbsp;|n/a|-");
  // A count of steps or points, or a share of them: of no step a figure.
  static const std::regex kCount("points|count|occurrences|steps|records|recovery|DCR|DRR|number|Possible|Valid",
                                 std::regex::icase);
  CReportDefinition definition;
  std::size_t swept = 0;
  for (const std::int32_t kind : GetReportTableKinds()) {
    const std::string name = GetReportTableKindName(kind);
    if (std::regex_match(name, kLongTerm)) {
      continue;
    }
    SCOPED_TRACE(name + " (" + std::to_string(kind) + ")");
    ++swept;
    CReportGenerator whole(m_workbook, {m_strDatasetID}, aeolyx_engine_lib::TriKey(), *m_pFilter, definition);
    CReportGenerator nothing(m_workbook, {m_strDatasetID}, aeolyx_engine_lib::TriKey(), none, definition);
    const SReportFigure made = MakeReportTable(nothing, kind, 8);
    if (made.strOutput.empty()) {
      EXPECT_FALSE(made.strNoOutputReason.empty());
      continue;
    }
    const std::vector<SHtmlCell> all = CellsOfHtml(MakeReportTable(whole, kind, 8).strOutput);
    const std::vector<SHtmlCell> cells = CellsOfHtml(made.strOutput);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const bool bSameShape = cells.size() == all.size();
      if ((bSameShape && cells[i].text == all[i].text) || std::regex_match(cells[i].text, kNone) ||
          std::regex_search(cells[i].headings, kCount)) {
        continue;
      }
      ADD_FAILURE() << cells[i].headings << ": " << cells[i].text
                    << (bSameShape ? " (of all steps " + all[i].text + ")" : std::string());
    }
  }
  EXPECT_GE(swept, 15u);
}

}  // namespace
}  // namespace ui
