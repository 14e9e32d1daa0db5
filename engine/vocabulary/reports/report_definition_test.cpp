#include "engine/vocabulary/reports/report_definition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/vocabulary/reports/report_templates.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace {

using aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::EReportEntityType;
using Def = CReportDefinition;

class ReportTemplateTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = m_folder.GetPath() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  file_functions::CTemporaryFolder m_folder{"aeolyte_report_templates_"};
};

const char* const kOlderTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<reports>
<report id="7" width="612" height="792.5" font="Arial" fontpoint="10.5">
  <shortname>Site summary</shortname>
  <margins left="36" right="30" top="20" bottom="24"/>
  <pageheader><title>Monthly&amp;nbsp;&amp;nbsp;report</title></pageheader>
  <kestran-pageheader/>
  <dorvanel-pageheader/>
  <sections>
    <section id="1" pagebreak="Yes" font="Verdana" fontpoint="12">
      <title>Overview</title>
      <line id="65539" x="10" y="20" width="100" height="1.6"/>
      <image id="3" x="1" y="2" width="30" height="40" sensorid="" filename="logo.png"/>
      <label id="4" x="5" y="6"/>
      <centered-label id="5" newlines="2" x="0.1" font="Tahoma" fontpoint="11">Centre</centered-label>
      <value id="6" sensorid="12" font="Arial" fontpoint="9">Mean</value>
      <emptyspace id="8"/>
      <mystery id="9"><deeper/></mystery>
      <newline lines="3"/>
      <table id="10" x="4" y="5" width="200"/>
      <box id="11" x="1" y="1" width="2" height="3"/>
      <pagefooter x="3" y="700" font="Arial" fontpoint="7"><title>KESTRAN</title></pagefooter>
    </section>
    <section id="2" pagebreak="no">
      <title>Data</title>
      <pagefooter><title>Page footer</title></pagefooter>
    </section>
    <anything id="3" pagebreak="1"><title>Appendix</title></anything>
  </sections>
</report>
</reports>
)";

TEST_F(ReportTemplateTest, OlderLayoutReadsEveryEntityKindAndItsDefaults) {
  const std::string path = Write("ReportDefinition-older.xml", kOlderTemplate);
  Def definition;
  ASSERT_TRUE(definition.LoadFile(path));
  EXPECT_FALSE(definition.m_bNewFormat);
  EXPECT_EQ(definition.m_strFilePath, path);
  EXPECT_EQ(definition.m_iID, 7);
  EXPECT_EQ(definition.m_strTitle, "Site summary");
  EXPECT_FLOAT_EQ(definition.m_fPageWidth, 612.0f);
  EXPECT_FLOAT_EQ(definition.m_fPageHeight, 792.5f);
  EXPECT_FLOAT_EQ(definition.m_fMarginLeft, 36.0f);
  EXPECT_FLOAT_EQ(definition.m_fMarginRight, 30.0f);
  EXPECT_FLOAT_EQ(definition.m_fMarginTop, 20.0f);
  EXPECT_FLOAT_EQ(definition.m_fMarginBottom, 24.0f);
  EXPECT_EQ(definition.m_Header.m_strText, "Monthly  report");
  EXPECT_EQ(definition.m_Header.m_strFont, "Arial");
  EXPECT_EQ(definition.m_Header.m_iFontPoint, 11);  // halves away from zero
  // Both customer headers: the first one's kind.
  EXPECT_EQ(definition.m_ePageHeaderKind, Def::kPageHeaderDorvanel);

  ASSERT_EQ(definition.m_lstSections.size(), 3u);
  const Def::CReportSection& first = definition.m_lstSections[0];
  EXPECT_EQ(first.m_iID, 1);
  EXPECT_TRUE(first.m_bPageBreak);
  EXPECT_EQ(first.m_Title.m_strText, "Overview");
  EXPECT_EQ(first.m_Title.m_strFont, "Verdana");
  EXPECT_EQ(first.m_Title.m_iFontPoint, 12);
  ASSERT_EQ(first.m_apEntities.size(), 8u);  // emptyspace and the unknown element read nothing

  const auto& line = dynamic_cast<const Def::CReportLine&>(*first.m_apEntities[0]);
  EXPECT_EQ(line.m_eType, EReportEntityType::LINE);
  EXPECT_EQ(line.m_nID, 3u);  // the low 16 bits
  EXPECT_DOUBLE_EQ(line.m_fX, 10.0);
  EXPECT_DOUBLE_EQ(line.m_fX2, 110.0);
  EXPECT_DOUBLE_EQ(line.m_fY2, 20.0);
  EXPECT_DOUBLE_EQ(line.m_fHeight, static_cast<double>(1.6f));
  EXPECT_EQ(line.m_iThickness, 2);
  EXPECT_EQ(line.m_iColour, 0);

  const auto& image = dynamic_cast<const Def::CReportImage&>(*first.m_apEntities[1]);
  EXPECT_EQ(image.m_iSensorID, -1);
  EXPECT_EQ(image.m_strFileName, "logo.png");
  EXPECT_DOUBLE_EQ(image.m_fHeight, 40.0);

  const auto& label = dynamic_cast<const Def::CReportLabel&>(*first.m_apEntities[2]);
  EXPECT_EQ(label.m_eType, EReportEntityType::LABEL);
  EXPECT_EQ(label.m_strText, "");
  EXPECT_EQ(label.m_iFontPoint, 0);  // always assigned, so not the default 9
  EXPECT_EQ(label.m_strFont, "");
  EXPECT_DOUBLE_EQ(label.m_fWidth, 0.0);  // a label reads no width

  const auto& centred = dynamic_cast<const Def::CReportLabel&>(*first.m_apEntities[3]);
  EXPECT_EQ(centred.m_strText, "Centre");
  EXPECT_EQ(centred.m_nNewLines, 2u);
  EXPECT_DOUBLE_EQ(centred.m_fX, static_cast<double>(0.1f));
  EXPECT_TRUE(std::isnan(centred.m_fY));

  const auto& value = dynamic_cast<const Def::CReportValue&>(*first.m_apEntities[4]);
  EXPECT_EQ(value.m_eType, EReportEntityType::VALUE);
  EXPECT_EQ(value.m_iSensorID, 12);
  EXPECT_EQ(value.m_strText, "Mean");

  const auto& newLine = dynamic_cast<const Def::CReportNewLine&>(*first.m_apEntities[5]);
  EXPECT_EQ(newLine.m_nLines, 3);

  const auto& table = dynamic_cast<const Def::CReportTable&>(*first.m_apEntities[6]);
  EXPECT_DOUBLE_EQ(table.m_fHeight, -1.0);
  EXPECT_DOUBLE_EQ(table.m_fWidth, 200.0);
  EXPECT_EQ(table.m_iFontPoint, 0);

  const auto& box = dynamic_cast<const Def::CReportBox&>(*first.m_apEntities[7]);
  EXPECT_EQ(std::vector<int>(std::begin(box.m_aiStyle), std::end(box.m_aiStyle)), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_FALSE(box.m_bStyle);

  EXPECT_FALSE(definition.m_lstSections[1].m_bPageBreak);
  EXPECT_TRUE(definition.m_lstSections[2].m_bPageBreak);
  EXPECT_EQ(definition.m_lstSections[2].m_Title.m_strText, "Appendix");
  // The first section's Kestran footer becomes the page footer.
  EXPECT_EQ(first.m_Footer.m_eFooterKind, Def::kFooterKestran);
  EXPECT_EQ(definition.m_Footer.m_eFooterKind, Def::kFooterKestran);
  EXPECT_EQ(definition.m_Footer.m_strText, "KESTRAN");
  EXPECT_EQ(definition.m_Footer.m_iFontPoint, 7);
  EXPECT_DOUBLE_EQ(definition.m_Footer.m_fY, 700.0);
}

TEST_F(ReportTemplateTest, KestranFooterOfALaterSectionLeavesThePageFooter) {
  const std::string text = R"(<reports>
<report font="Arial" fontpoint="9"><shortname>R</shortname><sections>
<s><title>A</title><pagefooter><title>Ordinary</title></pagefooter></s>
<s><title>B</title><pagefooter><title>KESTRAN</title></pagefooter></s>
</sections></report></reports>)";
  Def definition;
  ASSERT_TRUE(definition.LoadFile(Write("ReportDefinition-f.xml", text)));
  EXPECT_EQ(definition.m_lstSections[1].m_Footer.m_eFooterKind, Def::kFooterKestran);
  EXPECT_EQ(definition.m_Footer.m_eFooterKind, Def::kFooterOrdinary);
  EXPECT_EQ(definition.m_Footer.m_strText, "");
  EXPECT_EQ(definition.m_ePageHeaderKind, Def::kPageHeaderOrdinary);
}

TEST_F(ReportTemplateTest, NewerLayoutReadsItsFlowingEntities) {
  const std::string text = R"(<?xml version="1.0"?>
<aeolyteml version="2">
<report_definition>
  <name>wra</name>
  <title>Wind resource</title>
  <sections>
    <section pagebreak="TRUE">
      <title>Summary</title>
      <label><text>Hello&amp;nbsp;there</text></label>
      <table><id>WRA_DATASET_SUMMARY</id><font>10</font></table>
      <table><id>DATASET_SUMMARY</id></table>
      <image><id>WIND_ROSE_FREQUENCY</id><width>400</width><height>300</height><column_type>HWS</column_type></image>
      <image><id>X</id><column_type>NOT_A_TYPE</column_type></image>
      <mystery><text>skipped</text></mystery>
      <newline lines="2"/>
      <report_settings><date/><filters>anything</filters></report_settings>
    </section>
    <section><title>Empty</title></section>
  </sections>
</report_definition>
</aeolyteml>
)";
  Def definition;
  ASSERT_TRUE(definition.LoadFile(Write("ReportDefinition-newer.xml", text)));
  EXPECT_TRUE(definition.m_bNewFormat);
  EXPECT_EQ(definition.m_strName, "wra");
  EXPECT_EQ(definition.m_strTitle, "Wind resource");
  EXPECT_TRUE(definition.m_lstSections.empty());
  ASSERT_EQ(definition.m_lstNewSections.size(), 2u);
  const Def::CNewReportSection& section = definition.m_lstNewSections[0];
  EXPECT_TRUE(section.m_bPageBreak);
  EXPECT_FALSE(definition.m_lstNewSections[1].m_bPageBreak);
  EXPECT_EQ(section.m_Title.m_strText, "Summary");
  ASSERT_EQ(section.m_apEntities.size(), 7u);

  EXPECT_EQ(dynamic_cast<const Def::CNewReportLabel&>(*section.m_apEntities[0]).m_strID, "Hello&nbsp;there");
  const auto& table = dynamic_cast<const Def::CNewReportTable&>(*section.m_apEntities[1]);
  EXPECT_EQ(table.m_strID, "WRA_DATASET_SUMMARY");
  EXPECT_EQ(table.m_iFontSize, 10);
  EXPECT_EQ(dynamic_cast<const Def::CNewReportTable&>(*section.m_apEntities[2]).m_iFontSize, 8);
  const auto& image = dynamic_cast<const Def::CNewReportImage&>(*section.m_apEntities[3]);
  EXPECT_EQ(image.m_eColumnType, static_cast<std::int32_t>(aeolyx_engine_lib::GetMeasurementTypeFromCode("HWS")));
  EXPECT_NE(image.m_eColumnType, 0);
  EXPECT_EQ(image.m_iWidth, 400);
  EXPECT_EQ(image.m_iHeight, 300);
  EXPECT_EQ(dynamic_cast<const Def::CNewReportImage&>(*section.m_apEntities[4]).m_eColumnType, 0);
  const auto& newLine = dynamic_cast<const Def::CReportNewLine&>(*section.m_apEntities[5]);
  EXPECT_EQ(newLine.Def::CNewReportEntity::m_eType, EReportEntityType::NEW_LINE);
  EXPECT_EQ(newLine.m_nLines, 2);
  const auto& settings = dynamic_cast<const Def::CNewReportSettings&>(*section.m_apEntities[6]);
  EXPECT_EQ(std::vector<bool>({settings.m_bDatasetName, settings.m_bDate, settings.m_bFilters, settings.m_bDataColumns,
                               settings.m_bReportPeriod}),
            std::vector<bool>({false, true, true, false, false}));
}

// Files that are not templates, or templates that stop short of an element
// read by position, give false; the definition keeps what was read before.
TEST_F(ReportTemplateTest, UnrecognisedDamagedAndOversizedFilesFail) {
  const std::string tenLines = "<!--\n\n\n\n\n\n\n\n\n-->\n";
  const std::string nameOnly = "<aeolyteml><report_definition><name>n</name></report_definition></aeolyteml>";
  std::string deep = "<reports><report><shortname>R</shortname><sections><s>";
  for (int i = 0; i < 40; ++i) {
    deep += "<x>";
  }
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"markers after the tenth line", tenLines + "<reports><report><shortname>R</shortname></report></reports>"},
      {"no shortname marker", "<reports>\n<report><title>R</title></report></reports>"},
      {"older report without children", "<reports><report/></reports><!-- <shortname -->"},
      {"older root of another name", "<other><reports></reports><shortname/></other>"},
      {"pageheader without its title", "<reports><report><shortname>R</shortname><pageheader/></report></reports>"},
      {"footer without its title",
       "<reports><report><shortname>R</shortname><sections><s><pagefooter/></s></sections></report></reports>"},
      {"newer definition with its name only", nameOnly},
      {"newer section without a title",
       "<aeolyteml><report_definition><name>n</name><title>t</title><sections><s/></sections></report_definition>"
       "</aeolyteml>"},
      {"malformed XML", "<reports><report><shortname>R</report></reports>"},
      {"deeper than a template may be", deep},
  };
  for (const auto& c : cases) {
    Def definition;
    EXPECT_FALSE(definition.LoadFile(Write("ReportDefinition-bad.xml", c.text))) << c.name;
    EXPECT_EQ(definition.m_strFilePath, "") << c.name;
  }
  Def partly;
  EXPECT_FALSE(partly.LoadFile(Write("ReportDefinition-partly.xml", nameOnly)));
  EXPECT_EQ(partly.m_strName, "n");

  Def missing;
  EXPECT_FALSE(missing.LoadFile(m_folder.GetPath() + "ReportDefinition-none.xml"));

  std::string large = kOlderTemplate;
  large += "<!--" + std::string(5 * 1024 * 1024, 'x') + "-->";
  Def oversized;
  EXPECT_FALSE(oversized.LoadFile(Write("ReportDefinition-large.xml", large)));
}

// A blank-line count is bounded as a label's is: the shipped template's
// section with 10^8 blank lines made a report of 667 MB, 2^31 - 1 needed
// some 11 GB. Both layouts read the count through the bound.
TEST_F(ReportTemplateTest, BlankLineCountsStayWithinALabelsCount) {
  const char* data = std::getenv("AEOLYTE_TEST_DATA");
  const std::string folder = std::string(data != nullptr ? data : "testdata") + "/reliability/report_template/";
  const struct {
    const char* file;
    std::int32_t lines;
  } reproducers[] = {{"ReportDefinition-newline_lines_1e8.xml", 65535},
                     {"ReportDefinition-newline_lines_2pow31m1.xml", 65535}};
  for (const auto& c : reproducers) {
    Def definition;
    ASSERT_TRUE(definition.LoadFile(folder + c.file)) << c.file;
    ASSERT_FALSE(definition.m_lstSections.empty()) << c.file;
    const auto& entities = definition.m_lstSections.front().m_apEntities;
    ASSERT_FALSE(entities.empty()) << c.file;
    EXPECT_EQ(dynamic_cast<const Def::CReportNewLine&>(*entities.front()).m_nLines, c.lines) << c.file;
  }
  const struct {
    const char* lines;
    std::int32_t kept;
  } counts[] = {{"3", 3}, {"65535", 65535}, {"65536", 65535}, {"100000000", 65535}, {"-5", 0}, {"x", 0}};
  for (const auto& c : counts) {
    const std::string text = std::string(R"(<?xml version="1.0"?>
<aeolyteml version="2"><report_definition><name>n</name><title>t</title><sections>
<section><title>S</title><newline lines=")") + c.lines + R"("/></section></sections></report_definition></aeolyteml>)";
    Def definition;
    ASSERT_TRUE(definition.LoadFile(Write("ReportDefinition-lines.xml", text))) << c.lines;
    ASSERT_EQ(definition.m_lstNewSections.size(), 1u) << c.lines;
    ASSERT_EQ(definition.m_lstNewSections[0].m_apEntities.size(), 1u) << c.lines;
    EXPECT_EQ(dynamic_cast<const Def::CReportNewLine&>(*definition.m_lstNewSections[0].m_apEntities[0]).m_nLines,
              c.kept)
        << c.lines;
  }
}

TEST(ReportDefinition, SectionChoicesFollowTheTickedTitles) {
  Def definition;
  for (const char* title : {"Overview", "Data", "Overview"}) {
    definition.m_lstSections.emplace_back();
    definition.m_lstSections.back().m_Title.SetText(title);
  }
  using Choices = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(definition.GetSectionChoices(), (Choices{{"Overview", true}, {"Data", true}, {"Overview", true}}));
  definition.SetSelectedSections({"Data"});
  EXPECT_EQ(definition.GetSectionChoices(), (Choices{{"Overview", false}, {"Data", true}, {"Overview", false}}));
  definition.SetSelectedSections({});
  EXPECT_EQ(definition.GetSectionChoices(), (Choices{{"Overview", false}, {"Data", false}, {"Overview", false}}));
  definition.SetSelectedSections({"Overview", "Data"});
  EXPECT_EQ(definition.GetSectionChoices(), (Choices{{"Overview", true}, {"Data", true}, {"Overview", true}}));
  definition.SetSelectedSections({"overview"});  // byte for byte
  EXPECT_FALSE(definition.GetSectionChoices().front().second);
}

TEST(ReportDefinition, EachNonBreakingSpaceBecomesOneBlank) {
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {{"a&nbsp;b", "a b"}, {"&nbsp;&nbsp;", "  "}, {"&nbsp", "&nbsp"}, {"x&nbsp;&nbsp;y&nbsp;", "x  y "}};
  for (const auto& c : cases) {
    Def::CReportLabel label;
    label.SetText(c.text);
    EXPECT_EQ(label.m_strText, c.stored) << c.text;
  }
}

// The blank lines are bounded in sum too: a template of many newline
// elements, each within the bound, would make a report of hundreds of
// megabytes. It is refused with its key; a template at the bound and a
// sound one load as before.
TEST_F(ReportTemplateTest, TemplatesWithTooManyBlankLinesInAllAreRefused) {
  const auto newer = [](const std::string& elements) {
    return R"(<?xml version="1.0"?>
<aeolyteml version="2"><report_definition><name>n</name><title>t</title><sections>
<section><title>S</title>)" + elements + "</section></sections></report_definition></aeolyteml>";
  };
  std::string many;
  for (int i = 0; i < 1000; ++i) {
    many += R"(<newline lines="65535"/>)";
  }
  const std::string atBound = newer(R"(<newline lines="65535"/><newline lines="65535"/>)");
  std::string labels = kOlderTemplate;
  const std::string section = "<title>Data</title>";
  labels.replace(labels.find(section), section.size(),
                 section + R"(<label id="20" newlines="65535">a</label><value id="21" newlines="65535">b</value>)");
  Write("ReportDefinition-1sound.xml", kOlderTemplate);
  Write("ReportDefinition-2many.xml", newer(many));
  Write("ReportDefinition-3bound.xml", atBound);
  Write("ReportDefinition-4labels.xml", labels);
  Write("ReportDefinition-5broken.xml", "<reports><report>");
  std::vector<aeolyx_engine_lib::SRefusedReportTemplate> refused;
  const auto definitions = aeolyx_engine_lib::LoadReportTemplates({m_folder.GetPath()}, &refused);
  std::vector<std::string> loaded;
  for (const auto& definition : definitions) {
    loaded.push_back(file_functions::GetFileNameWithExtension(definition->m_strFilePath));
    EXPECT_TRUE(definition->m_strRefusalKey.empty());
  }
  EXPECT_EQ(loaded, (std::vector<std::string>{"ReportDefinition-1sound.xml", "ReportDefinition-3bound.xml"}));
  std::vector<std::string> names;
  for (const auto& entry : refused) {
    names.push_back(file_functions::GetFileNameWithExtension(entry.m_sPath));
    EXPECT_EQ(entry.m_sKey, "ERROR_REPORT_TEMPLATE_TOO_MANY_BLANK_LINES");
  }
  // A template that does not read at all is no refusal of its content.
  EXPECT_EQ(names, (std::vector<std::string>{"ReportDefinition-2many.xml", "ReportDefinition-4labels.xml"}));

  // The sound template reads as it always did.
  Def sound;
  ASSERT_TRUE(sound.LoadFile(m_folder.GetPath() + "ReportDefinition-1sound.xml"));
  ASSERT_EQ(sound.m_lstSections.size(), 3u);
  EXPECT_EQ(sound.m_lstSections[0].m_apEntities.size(), 8u);
}


// The templates of every folder by name pattern in any letter case; other
// files and templates that do not load are left out, a missing folder adds
// nothing.
TEST_F(ReportTemplateTest, TemplatesOfTheFoldersAreFoundAndLoaded) {
  const std::string older = kOlderTemplate;
  Write("ReportDefinition-b.xml", older);
  Write("reportdefinition-A.XML", older);
  Write("ReportDefinition-broken.xml", "<reports><report>");
  Write("Other-report.xml", older);
  file_functions::CTemporaryFolder second("aeolyte_report_templates_second_");
  std::ofstream(second.GetPath() + "ReportDefinition-c.xml") << older;
  const auto definitions = aeolyx_engine_lib::LoadReportTemplates(
      {m_folder.GetPath(), m_folder.GetPath() + "no-such-folder", second.GetPath()});
  std::vector<std::string> names;
  for (const auto& definition : definitions) {
    names.push_back(file_functions::GetFileNameWithExtension(definition->m_strFilePath));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ReportDefinition-b.xml", "reportdefinition-A.XML",
                                             "ReportDefinition-c.xml"}));
}

}  // namespace
