#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_graph_elements.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_selection.h"
#include "reports/generator/report_table_elements.h"
#include "reports/generator/report_test_datasets.h"
#include "reports/generator/report_test_preferences.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using testing::WriteOneHeightFile;

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// Two datasets of different names, periods and steps: the mast with speeds
// at three heights and vanes, and the cut-down file.
class ReportSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_strMast =
        testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"))
            .m_sDatasetID;
    m_strOneHeight = testing::ImportAsDataset(m_workbook, WriteOneHeightFile(m_folder.GetPath())).m_sDatasetID;
    ASSERT_NE(m_strMast, m_strOneHeight);
    m_pWhole = std::make_unique<CFilterCriteria>(m_workbook);
    m_pNoStep = std::make_unique<CFilterCriteria>(*m_pWhole);
    for (const aeolyx_engine_lib::CDataColumn* pColumn : Frame(m_strMast).GetColumns()) {
      if (pColumn->GetMeasurementType() == EMeasurementType::HWS) {
        m_pNoStep->AddDataCriterionBetween(pColumn->GetTriKey(), 40.0f, 50.0f, false);
      }
    }
  }
  aeolyx_engine_lib::CDataFrame& Frame(const std::string& id) { return *m_workbook.GetDataset(id)->GetDataFrame(""); }

  // The selections of the sweeps: a filter that lets no step of the mast
  // through, and the dataset of one speed height and no vane.
  struct SSweepCase {
    const char* szWhat;
    const std::string* pDataset;
    const CFilterCriteria* pFilter;
    std::uint32_t unmet;  // the needs the selection does not meet
  };
  std::vector<SSweepCase> SweepCases() const {
    return {{"no step passes", &m_strMast, m_pNoStep.get(), kReportNeedsSteps},
            {"one speed height, no vane", &m_strOneHeight, m_pWhole.get(),
             kReportNeedsDirection | kReportNeedsSpeedHeights}};
  }

  file_functions::CTemporaryFolder m_folder{"report_selection"};
  CWorkbook m_workbook;
  std::string m_strMast;
  std::string m_strOneHeight;
  std::unique_ptr<CFilterCriteria> m_pWhole;
  std::unique_ptr<CFilterCriteria> m_pNoStep;
};

// Every graph kind the report registers, on a filter that lets no step of
// the mast through and on the dataset of one speed height and no vane: a
// kind whose needs the selection does not meet draws nothing and gives its
// own reason; one whose needs are met draws, or says it found nothing to
// draw. What a kind reads of the selection is its registration, so a new
// kind joins by being registered.
TEST_F(ReportSelectionTest, EveryGraphKindOfNoStepOrOfAMissingColumnDrawsNothingAndSaysWhy) {
  // Every month and year of a step has a mean.
  const testing::CLeastCoverages coverage(0.0f, 0.0f);
  CReportDefinition definition;
  const std::vector<std::int32_t> kinds = GetReportGraphKinds();
  ASSERT_GE(kinds.size(), 25u);
  for (const SSweepCase& c : SweepCases()) {
    CReportGenerator generator(m_workbook, {*c.pDataset}, aeolyx_engine_lib::TriKey(), *c.pFilter, definition);
    std::size_t refused = 0;
    std::size_t drawn = 0;
    for (const std::int32_t kind : kinds) {
      SCOPED_TRACE(std::string(c.szWhat) + ": " + GetReportGraphKindName(kind) + " (" + std::to_string(kind) + ")");
      const std::uint32_t needs = GetReportGraphKindNeeds(kind);
      const SReportFigure figure = MakeReportGraph(generator, kind, ToCode(EMeasurementType::HWS), false, 600, 400, true);
      if ((needs & c.unmet) != 0) {
        ++refused;
        EXPECT_TRUE(figure.strOutput.empty());
        EXPECT_FALSE(figure.strNoOutputReason.empty());
        EXPECT_NE(figure.strNoOutputReason, kReportNothingToShow);
        continue;
      }
      if (figure.strOutput.empty()) {
        EXPECT_FALSE(figure.strNoOutputReason.empty());
      } else {
        ++drawn;
        EXPECT_TRUE(figure.strNoOutputReason.empty()) << figure.strNoOutputReason;
      }
      // A kind of the element's column alone draws wherever that column
      // has values the filter lets through.
      if (needs == (kReportNeedsSteps | kReportNeedsColumn)) {
        EXPECT_FALSE(figure.strOutput.empty()) << figure.strNoOutputReason;
      }
    }
    EXPECT_GE(refused, 5u) << c.szWhat;
    EXPECT_GE(drawn, 1u) << c.szWhat;
  }
}

// Every table kind the report registers on the same selections: a kind
// whose needs are not met makes no table and says why, the others make
// their table or say they found nothing (the long-term kinds of no
// adjustment). The figures of the tables that are made are swept cell by
// cell in the report elements' test.
TEST_F(ReportSelectionTest, EveryTableKindOfNoStepOrOfAMissingColumnSaysWhyItMakesNone) {
  CReportDefinition definition;
  const std::vector<std::int32_t> kinds = GetReportTableKinds();
  ASSERT_GE(kinds.size(), 20u);
  for (const SSweepCase& c : SweepCases()) {
    CReportGenerator generator(m_workbook, {*c.pDataset}, aeolyx_engine_lib::TriKey(), *c.pFilter, definition);
    std::size_t refused = 0;
    for (const std::int32_t kind : kinds) {
      SCOPED_TRACE(std::string(c.szWhat) + ": " + GetReportTableKindName(kind) + " (" + std::to_string(kind) + ")");
      const SReportFigure figure = MakeReportTable(generator, kind, 8);
      if ((GetReportTableKindNeeds(kind) & c.unmet) != 0) {
        ++refused;
        EXPECT_TRUE(figure.strOutput.empty());
        EXPECT_NE(figure.strNoOutputReason, kReportNothingToShow);
      }
      EXPECT_NE(figure.strOutput.empty(), figure.strNoOutputReason.empty()) << figure.strNoOutputReason;
    }
    EXPECT_GE(refused, 1u) << c.szWhat;
  }
}

// The reasons name what is missing: the filter, the vane, the heights, the
// element's column.
TEST_F(ReportSelectionTest, TheReasonNamesWhatTheSelectionLacks) {
  CReportDefinition definition;
  CReportGenerator noStep(m_workbook, {m_strMast}, aeolyx_engine_lib::TriKey(), *m_pNoStep, definition);
  CReportGenerator oneHeight(m_workbook, {m_strOneHeight}, aeolyx_engine_lib::TriKey(), *m_pWhole, definition);
  EXPECT_EQ(noStep.GetSelectedStepCount(), 0);
  EXPECT_EQ(oneHeight.GetSelectedStepCount(), 60);
  const aeolyx_engine_lib::CDataColumn* pSpeed = Frame(m_strOneHeight).FindColumnByID("Spd80mN");
  ASSERT_NE(pSpeed, nullptr);
  const struct {
    CReportGenerator* pGenerator;
    std::uint32_t needs;
    const aeolyx_engine_lib::CDataColumn* pColumn;
    std::int32_t type;
    const char* szReason;
  } cases[] = {
      {&noStep, kReportNeedsSteps | kReportNeedsColumn, pSpeed, 3, "No time step passes the report's filter."},
      {&oneHeight, kReportNeedsSteps | kReportNeedsDirection, nullptr, 0, "The dataset has no Wind Direction column."},
      {&oneHeight, kReportNeedsSteps | kReportNeedsSpeedHeights, nullptr, 0,
       "The dataset has wind speeds at fewer than two heights."},
      {&oneHeight, kReportNeedsColumn, nullptr, ToCode(EMeasurementType::TMP) + 100, nullptr},
      {&oneHeight, kReportNeedsSteps | kReportNeedsColumn, pSpeed, 3, ""},
      {&oneHeight, kReportNeedsNothing, nullptr, 0, ""},
  };
  for (const auto& c : cases) {
    const std::string reason = WhyReportMakesNoFigure(*c.pGenerator, c.needs, c.pColumn, c.type);
    if (c.szReason != nullptr) {
      EXPECT_EQ(reason, c.szReason);
    } else {
      EXPECT_FALSE(reason.empty());
    }
  }
}

// The turbine spacing tables of no step hold no figure of the mast: the
// bins' centres and the standard's allowed turbulence beside no effective
// turbulence, sectors of no occurrence that space nothing. As the graph of
// the same unit, they give the reason; on the whole record they are made.
TEST_F(ReportSelectionTest, TheTurbineSpacingTablesOfNoStepSayWhy) {
  CReportDefinition definition;
  CReportGenerator noStep(m_workbook, {m_strMast}, aeolyx_engine_lib::TriKey(), *m_pNoStep, definition);
  CReportGenerator whole(m_workbook, {m_strMast}, aeolyx_engine_lib::TriKey(), *m_pWhole, definition);
  for (const char* szKind : {"TURBINE_SPACING_BY_SECTOR", "EFFECTIVE_TI_BY_SPEED"}) {
    SCOPED_TRACE(szKind);
    const std::int32_t kind = GetReportTableKindFromName(szKind);
    const SReportFigure none = MakeReportTable(noStep, kind, 8);
    EXPECT_EQ(none.strOutput, "");
    EXPECT_EQ(none.strNoOutputReason, "No time step passes the report's filter.");
    const SReportFigure made = MakeReportTable(whole, kind, 8);
    EXPECT_NE(made.strOutput, "") << made.strNoOutputReason;
  }
}

// A Word document of the mast under a filter of no step: each graph and
// table its selection cannot make stands as its reason, read back from the
// document's own page, and the pictures left are those that count steps.
TEST_F(ReportSelectionTest, TheDocumentOfNoStepWritesTheReasonsWhereTheFiguresWere) {
  const std::string path = m_folder.GetPath() + "ReportDefinition-all.xml";
  {
    std::ofstream out(path, std::ios::binary);
    out << R"(<aeolyteml version="2"><report_definition><name>All</name><title>All</title><sections>)"
        << R"(<section pagebreak="false"><title>Graphs</title>)";
    for (const std::int32_t kind : GetReportGraphKinds()) {
      // Every kind the newer format draws.
      if (GetReportGraphKindFromName(GetReportGraphKindName(kind)) == kind && FindReportGraphDrawer(kind, false)) {
        out << "<image><id>" << GetReportGraphKindName(kind)
            << "</id><width>5</width><height>3</height><column_type>HWS</column_type></image>";
      }
    }
    out << R"(<table><id>WIND_SHEAR_AND_SPEED_BY_HOUR</id><font>8</font></table>)";
    out << "</section></sections></report_definition></aeolyteml>";
  }
  CReportDefinition definition;
  ASSERT_TRUE(definition.LoadFile(path));
  CReportGenerator generator(m_workbook, {m_strMast}, aeolyx_engine_lib::TriKey(), *m_pNoStep, definition);
  ASSERT_TRUE(generator.CreateWordReport());
  const std::string page = generator.BuildWebDocument();
  std::size_t stepKinds = 0;
  std::size_t otherKinds = 0;
  for (const auto& pEntity : definition.m_lstNewSections.front().m_apEntities) {
    if (pEntity->m_eType != aeolyx_engine_lib::EReportEntityType::IMAGE) {
      continue;
    }
    const bool bSteps = (GetReportGraphKindNeeds(GetReportGraphKindFromName(pEntity->m_strID)) & kReportNeedsSteps) != 0;
    (bSteps ? stepKinds : otherKinds) += 1;
  }
  ASSERT_GE(stepKinds, 20u);
  const auto count = [&page](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) {
      ++n;
    }
    return n;
  };
  // The shear table reads the filter too; one section gives its reason
  // once.
  EXPECT_EQ(count("<p class=MsoNormal>No time step passes the report's filter.</p>"), 1u);
  EXPECT_LE(count("<img src='data:image/png;base64,"), otherKinds);
  EXPECT_EQ(page.find("<table"), std::string::npos);

  // The bulk export of the same report: each of them a text of its reason.
  const std::string folder = m_folder.GetPath() + "bulk";
  ASSERT_TRUE(file_functions::CreateDirectoryPath(folder));
  const CReportGenerator::SBulkCounts counts = generator.CreateBulkReport(folder);
  // The long-term kinds of no adjustment, which read no step, have
  // nothing to show either.
  EXPECT_GE(counts.nNotMade, stepKinds + 1);
  EXPECT_EQ(counts.nWritten + counts.nNotMade, stepKinds + otherKinds + 1);
  EXPECT_EQ(counts.nFailed, 0u);
  std::ifstream reason(folder + "/Table_WIND_SHEAR_AND_SPEED_BY_HOUR.txt", std::ios::binary);
  std::stringstream text;
  text << reason.rdbuf();
  EXPECT_EQ(text.str(), "No time step passes the report's filter.\r\n");
}

// The modeled shear table is of the report's own dataset: on the one of a
// single speed height it models no exponent (a blank, never 0.000), on the
// mast it gives the fitted one.
TEST_F(ReportSelectionTest, TheModeledExponentOfASingleHeightIsBlank) {
  CReportDefinition definition;
  for (const std::string* pDataset : {&m_strOneHeight, &m_strMast}) {
    SCOPED_TRACE(*pDataset);
    CReportGenerator generator(m_workbook, {*pDataset}, aeolyx_engine_lib::TriKey(), *m_pWhole, definition);
    const auto& caboodle = generator.GetShearProfileCompositeCaboodle();
    ASSERT_EQ(caboodle.m_aVizadivas.size(), 1u);
    CGridFormatterWindShearProfileCompositeCaboodleSpeeds formatter(&caboodle);
    formatter.PrepareData();
    ASSERT_GT(formatter.GetNumberOfRows(), 0);
    std::size_t modeled = 0;
    for (int row = 0; row < formatter.GetNumberOfRows(); ++row) {
      const std::string text = formatter.GetCellText(8, row).toStdString();
      if (!text.empty()) {
        ++modeled;
        EXPECT_NE(text.find_first_of("123456789"), std::string::npos) << text;
      }
    }
    EXPECT_EQ(modeled > 0, pDataset == &m_strMast);
  }
}

// The distribution is of the values the report's filter lets through: on
// speeds of 5 to 9 m/s at 80 m it is another picture than the whole
// record's, as the distribution window's curve is another.
TEST_F(ReportSelectionTest, TheDistributionIsOfTheFilteredValues) {
  const aeolyx_engine_lib::CDataColumn* pSpeed = Frame(m_strMast).FindColumnByID("Spd80mN");
  ASSERT_NE(pSpeed, nullptr);
  CFilterCriteria some(*m_pWhole);
  some.AddDataCriterionBetween(pSpeed->GetTriKey(), 5.0f, 9.0f, false);
  CReportDefinition definition;
  const auto picture = [&](const CFilterCriteria& filter) {
    CReportGenerator generator(m_workbook, {m_strMast}, aeolyx_engine_lib::TriKey(), filter, definition);
    const SReportFigure figure =
        MakeReportGraph(generator, GetReportGraphKindFromName("CDF"), ToCode(EMeasurementType::HWS), false, 500, 300, false);
    EXPECT_FALSE(figure.strOutput.empty()) << figure.strNoOutputReason;
    return figure.strOutput;
  };
  const std::string whole = picture(*m_pWhole);
  EXPECT_EQ(picture(*m_pWhole), whole);
  EXPECT_NE(picture(some), whole);
}

}  // namespace
}  // namespace ui
