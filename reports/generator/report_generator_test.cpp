// GLib names a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")
#include <gtest/gtest.h>
#include <gumbo.h>
#include <png.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/streams/base64.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/demo_mast_adjustment_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/monthly_profile_tables.h"
#include "grids/formatters/turbine_spacing_table.h"
#include "reports/generator/report_generator.h"
#include "reports/generator/report_header_texts.h"
#include "reports/generator/report_test_preferences.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CReportDefinition;
using aeolyx_engine_lib::CWorkbook;

// ---- the real readers ----

struct SMimePart {
  // Content-Location of the part, or empty when the part carries none or is not a leaf part. The
  // tests use it to tell which page or picture a part holds.
  std::string strLocation;
  std::string strType;
  // Filled for leaf parts only. A multipart nested in the body still gets an entry, but with its
  // type alone.
  std::string strBytes;  // decoded
};

// The type, boundary and direct parts of one parsed message. All three stay empty when the parser
// yields no message; the boundary and the parts also stay empty when the body is a single part, so
// callers assert the number of parts before they index into them.
struct SMimeDocument {
  std::string strType;
  std::string strBoundary;
  std::vector<SMimePart> parts;
};

// Reads the document with GMime rather than by searching the text, so a wrong boundary, header or
// transfer encoding shows up as a lost part or as bytes that do not decode. GMime's initialisation
// is counted, so calling it for each document does no harm.
SMimeDocument ParseMime(const std::string& text) {
  g_mime_init();
  SMimeDocument document;
  GMimeStream* pStream =
      g_mime_stream_mem_new_with_buffer(text.data(), static_cast<std::size_t>(text.size()));
  GMimeParser* pParser = g_mime_parser_new_with_stream(pStream);
  GMimeMessage* pMessage = g_mime_parser_construct_message(pParser, nullptr);
  if (pMessage != nullptr) {
    // The body is borrowed from the message and must not be unreferenced here. It and the objects
    // under it live until the message is released at the end, which is why every string is copied
    // out before then.
    GMimeObject* pBody = g_mime_message_get_mime_part(pMessage);
    char* szType = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(pBody));
    document.strType = szType;
    // GMime hands over a newly allocated string for the MIME type, so it is copied into the
    // document and then freed. The boundary and the location further down are borrowed and must
    // not be freed.
    g_free(szType);
    if (GMIME_IS_MULTIPART(pBody)) {
      GMimeMultipart* pMultipart = GMIME_MULTIPART(pBody);
      document.strBoundary = g_mime_multipart_get_boundary(pMultipart);
      // Only direct children are visited, in document order. The tests rely on that order: 0 is
      // the main page, 1 the header and footer page, 2 the logo, and the graphs follow.
      for (int i = 0; i < g_mime_multipart_get_count(pMultipart); ++i) {
        GMimeObject* pObject = g_mime_multipart_get_part(pMultipart, i);
        SMimePart part;
        char* szPartType = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(pObject));
        part.strType = szPartType;
        g_free(szPartType);
        if (GMIME_IS_PART(pObject)) {
          GMimePart* pPart = GMIME_PART(pObject);
          const char* szLocation = g_mime_part_get_content_location(pPart);
          part.strLocation = szLocation != nullptr ? szLocation : "";
          GMimeStream* pOut = g_mime_stream_mem_new();
          // Writing the content wrapper to a stream undoes the transfer encoding, so a picture
          // sent as base64 arrives as its raw PNG bytes.
          g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(pPart), pOut);
          GByteArray* pBytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(pOut));
          // The length is passed explicitly because PNG data holds zero bytes, at which a plain C
          // string would end. The byte array belongs to the memory stream, so the copy has to be
          // made before pOut is released.
          part.strBytes.assign(reinterpret_cast<const char*>(pBytes->data), pBytes->len);
          g_object_unref(pOut);
        }
        document.parts.push_back(std::move(part));
      }
    }
    g_object_unref(pMessage);
  }
  g_object_unref(pParser);
  g_object_unref(pStream);
  return document;
}

// Width and height of a PNG; (0, 0) when libpng cannot read it.
std::pair<int, int> PngSize(const std::string& bytes) {
  png_image image{};
  // libpng's simplified API checks this field and refuses an image whose version is not set; the
  // rest of the structure has to be zero, which the braces above see to.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return {0, 0};
  }
  const std::pair<int, int> size{static_cast<int>(image.width), static_cast<int>(image.height)};
  // Only the header has been read, which is enough for the size. As the read is never finished,
  // libpng's working data has to be released explicitly; width and height are copied first.
  png_image_free(&image);
  return size;
}

// What the tests need from one HTML page, collected by Walk in document order. The headings and
// pageBreaks lists run in parallel: entry i of both belongs to the same h1.
struct SHtml {
  std::vector<std::string> headings;       // h1 texts, in order
  std::vector<bool> pageBreaks;            // h1 with class pagebreak
  std::vector<std::string> imageSources;   // img src
  std::set<std::string> ids;               // every id attribute
  std::vector<std::size_t> tableRows;      // tr count per table
  std::string strText;                     // all text
};

// Joins the text below a node without separators, so "Intro <i>one</i>" becomes "Intro one".
// Entities are already decoded by the parser. Comments yield nothing, while the contents of title
// and style elements are text nodes too and therefore end up in the result when the whole page is
// passed.
std::string TextOf(const GumboNode* pNode) {
  if (pNode->type == GUMBO_NODE_TEXT || pNode->type == GUMBO_NODE_WHITESPACE) {
    return pNode->v.text.text;
  }
  std::string text;
  if (pNode->type == GUMBO_NODE_ELEMENT) {
    for (unsigned i = 0; i < pNode->v.element.children.length; ++i) {
      text += TextOf(static_cast<const GumboNode*>(pNode->v.element.children.data[i]));
    }
  }
  return text;
}

// Counts the node itself as well as everything below it. For a table this includes heading rows
// and the rows of any table nested inside it.
std::size_t CountTag(const GumboNode* pNode, GumboTag tag) {
  if (pNode->type != GUMBO_NODE_ELEMENT) {
    return 0;
  }
  std::size_t count = pNode->v.element.tag == tag ? 1 : 0;
  for (unsigned i = 0; i < pNode->v.element.children.length; ++i) {
    count += CountTag(static_cast<const GumboNode*>(pNode->v.element.children.data[i]), tag);
  }
  return count;
}

// Visits the elements parent first, so all lists keep the order of the page. It goes on into the
// children of headings, images and tables as well, so an image inside a table cell or a heading is
// still found.
void Walk(const GumboNode* pNode, SHtml& html) {
  if (pNode->type != GUMBO_NODE_ELEMENT) {
    return;
  }
  const GumboElement& element = pNode->v.element;
  if (const GumboAttribute* pId = gumbo_get_attribute(&element.attributes, "id")) {
    html.ids.insert(pId->value);
  }
  if (element.tag == GUMBO_TAG_H1) {
    html.headings.push_back(TextOf(pNode));
    const GumboAttribute* pClass = gumbo_get_attribute(&element.attributes, "class");
    // The class attribute has to be exactly this word; an h1 with a second class beside it would
    // count as having no page break.
    html.pageBreaks.push_back(pClass != nullptr && std::string(pClass->value) == "pagebreak");
  } else if (element.tag == GUMBO_TAG_IMG) {
    const GumboAttribute* pSrc = gumbo_get_attribute(&element.attributes, "src");
    // An image without a source is kept as an empty string, so the list has one entry per img
    // element and fails the prefix checks of the tests instead of going unnoticed.
    html.imageSources.push_back(pSrc != nullptr ? pSrc->value : "");
  } else if (element.tag == GUMBO_TAG_TABLE) {
    html.tableRows.push_back(CountTag(pNode, GUMBO_TAG_TR));
  }
  for (unsigned i = 0; i < element.children.length; ++i) {
    Walk(static_cast<const GumboNode*>(element.children.data[i]), html);
  }
}

// Parses leniently, as browsers do: the parser repairs faulty mark-up instead of rejecting it, and
// always supplies a root element. Everything is copied into strings before the tree is destroyed,
// so the result does not depend on the tree.
SHtml ParseHtml(const std::string& text) {
  GumboOutput* pOutput = gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
  SHtml html;
  Walk(pOutput->root, html);
  html.strText = TextOf(pOutput->root);
  gumbo_destroy_output(&kGumboDefaultOptions, pOutput);
  return html;
}

// Reads in binary, so that line ends and PNG bytes come back as they were written. A file that
// cannot be opened gives an empty string, which then fails the comparison in the test that asked
// for it.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return std::move(content).str();
}

// ---- the definitions ----

// A classic site suitability definition: a logo, labels holding mark-up, a
// value, line breaks, every unit the window hands over, a section to leave
// out and a kind that occurs twice.
const char* const kClassic = R"(<reports>
<report id="420" width="612" height="792">
  <shortname>Site Suitability</shortname>
  <pageheader><title>BSS &lt;report&gt;</title></pageheader>
  <sections>
    <section id="1" pagebreak="no"><title>Intro &lt;i&gt;one&lt;/i&gt;</title>
      <image id="1" x="0" y="0" width="1" height="1" filename="logo.png"/>
      <label id="2">Hello &lt;b&gt;bold&lt;/b&gt;</label>
      <value id="1" fontpoint="10" newlines="2">Dataset</value>
      <newline lines="3"/>
    </section>
    <section id="2" pagebreak="yes"><title>Turbulence</title>
      <image id="1000" x="0" y="0" width="6.5" height="4.25"/>
      <image id="1005" x="0" y="0" width="5" height="5"/>
      <image id="1010" x="0" y="0" width="5" height="4"/>
      <table id="100" fontpoint="9"/>
      <table id="105" fontpoint="9"/>
    </section>
    <section id="3" pagebreak="no"><title>Left out</title>
      <image id="1010" x="0" y="0" width="3" height="3"/>
      <table id="115"/>
    </section>
    <section id="4" pagebreak="no"><title>Extreme winds</title>
      <image id="1015" x="0" y="0" width="6" height="4"/>
      <image id="1020" x="0" y="0" width="6" height="4"/>
      <image id="1025" x="0" y="0" width="6" height="4"/>
      <table id="110"/>
      <table id="115"/>
      <table id="100"/>
    </section>
  </sections>
</report>
</reports>
)";

// Twelve figures, four tables and eight images, which NewerFormatNamesItsKindsExactly expects to
// split into four written, four not made and four failed. The report_settings element is in none
// of these counts. Adding or removing a figure here changes those numbers.
const char* const kNewer = R"(<aeolyteml version="2">
<report_definition>
  <name>Overview</name>
  <title>Overview of &lt;data&gt;</title>
  <sections>
    <section pagebreak="false">
      <title>Settings</title>
      <report_settings><dataset_name/><date/><filters/><data_columns/><report_period/></report_settings>
      <table><id>DATASET_SUMMARY</id><font>10</font></table>
      <table><id>dataset_summary</id></table>
      <table><id>MONTHLY_SELECTION_TABLE</id></table>
      <table><id>LTA_VALIDATION_SPREADSHEET</id></table>
    </section>
    <section pagebreak="true">
      <title>Graphs</title>
      <image><id>MEAN_BY_MONTH_PROFILE</id><width>6</width><height>4</height><column_type>HWS</column_type></image>
      <image><id>CDF</id><width>5</width><height>3</height><column_type>HWS</column_type></image>
      <image><id>CDF</id><width>5</width><height>3</height></image>
      <image><id>SHEAR_BY_HOUR</id><width>5</width><height>3</height></image>
      <image><id>NOT_A_KIND</id><width>5</width><height>3</height></image>
      <image><id>HISTOGRAM</id><width>4</width><height>3</height><column_type>HWS</column_type></image>
      <image><id>TURBULENCE_BY_MONTH</id><width>4</width><height>3</height></image>
      <image><id>LTP_ANNUAL_MEAN_WIND_SPEED</id><width>4</width><height>3</height></image>
    </section>
  </sections>
</report_definition>
</aeolyteml>
)";

// Gives each test its own folder, a workbook with one imported mast and a filter on it. The
// generator writes its results into the definition it was given, so tests look at them there after
// a run.
class ReportGeneratorTest : public ::testing::Test {
 protected:
  // The logo is saved in the same folder into which Load writes the definitions, because kClassic
  // names it by its bare file name. Its 30 x 20 pixels are the size the tests expect back from the
  // report.
  void SetUp() override {
    ASSERT_FALSE(m_folder.GetPath().empty());
    m_strDatasetID =
        testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"))
            .m_sDatasetID;
    m_pFilter = std::make_unique<CFilterCriteria>(m_workbook);
    QImage logo(30, 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QString::fromStdString(m_folder.GetPath() + "logo.png"), "PNG"));
  }

  std::unique_ptr<CReportDefinition> Load(const char* szText, const char* szName) {
    const std::string path = m_folder.GetPath() + szName;
    // The stream is a temporary that is closed at the end of this statement, so the text is
    // completely on disk before LoadFile opens the path.
    std::ofstream(path, std::ios::binary) << szText;
    auto pDefinition = std::make_unique<CReportDefinition>();
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. After a failed load the definition is still returned and the test goes on.
    EXPECT_TRUE(pDefinition->LoadFile(path));
    return pDefinition;
  }

  // Puts an ID that the workbook does not know before the real one, so every test using this also
  // checks that an unknown dataset is passed over. The definition is used by reference and
  // receives the output, so it has to outlive the generator.
  std::unique_ptr<CReportGenerator> MakeGenerator(CReportDefinition& definition) {
    return std::make_unique<CReportGenerator>(m_workbook, std::vector<std::string>{"nobody", m_strDatasetID},
                                              aeolyx_engine_lib::TriKey(), *m_pFilter, definition);
  }

  // The order of the members matters: they are destroyed in reverse, so the filter, which was
  // built on the workbook, goes before the workbook, and the folder goes last.
  file_functions::CTemporaryFolder m_folder{"report_test"};
  CWorkbook m_workbook;
  std::string m_strDatasetID;
  std::unique_ptr<CFilterCriteria> m_pFilter;
};

TEST_F(ReportGeneratorTest, ClassicWordDocumentPassesTheMimeAndHtmlReaders) {
  std::unique_ptr<CReportDefinition> pDefinition = Load(kClassic, "ReportDefinition-classic.xml");
  // Sections are chosen by their titles as they read after the XML is decoded, mark-up included:
  // the file's "Intro &lt;i&gt;one&lt;/i&gt;" has to be given here with its real tags. The section
  // "Left out" is deliberately not named.
  pDefinition->SetSelectedSections({"Intro <i>one</i>", "Turbulence", "Extreme winds"});
  const std::unique_ptr<CReportGenerator> pGenerator = MakeGenerator(*pDefinition);
  ASSERT_TRUE(pGenerator->CreateWordReport());
  const std::string& text = pGenerator->GetWordDocument();
  // The base64 texts stand on one line each, whatever their length.
  EXPECT_EQ(text.find("Content-Type: multipart/related; boundary=\"" + pGenerator->GetMimeBoundary() + "\"\r\n"),
            text.find("Content-Type: multipart/related"));

  const SMimeDocument document = ParseMime(text);
  EXPECT_EQ(document.strType, "multipart/related");
  EXPECT_EQ(document.strBoundary, pGenerator->GetMimeBoundary());
  ASSERT_GE(document.parts.size(), 3u);
  EXPECT_EQ(document.parts[0].strLocation, "file:///C:/mydocument.htm");
  EXPECT_EQ(document.parts[0].strType, "text/html");
  EXPECT_EQ(document.parts[1].strLocation, "file:///C:/mydocument_files/headerfooter.htm");
  EXPECT_EQ(document.parts[2].strLocation, "file:///C:/mydocument_files/LogoMimeFileName");
  EXPECT_EQ(PngSize(document.parts[2].strBytes), std::make_pair(30, 20));

  // Every picture part decodes to a PNG of its element's size.
  const std::map<std::string, std::pair<int, int>> expectedSizes = {
      {"Graph_TURBULENCE_BY_SPEED", {650, 425}},
      {"Graph_TURBULENCE_BY_SECTOR", {500, 500}},
      {"Graph_TURBINE_SPACING_BY_SECTOR", {500, 400}},
      {"Graph_EXTREME_WIND_EWTS", {600, 400}}};
  // The sizes above are the width and height of the image elements times 100: 6.5 by 4.25 in
  // kClassic becomes 650 x 425 pixels.
  std::set<std::string> pictureNames;
  for (std::size_t i = 3; i < document.parts.size(); ++i) {
    const SMimePart& part = document.parts[i];
    EXPECT_EQ(part.strType, "image/png");
    const std::string name = part.strLocation.substr(std::string("file:///C:/mydocument_files/").size());
    pictureNames.insert(name);
    // Fatal, so that an unexpected picture is reported by its name; the lookup on the next line
    // would otherwise throw for a name the map does not hold.
    ASSERT_TRUE(expectedSizes.count(name)) << name;
    EXPECT_EQ(PngSize(part.strBytes), expectedSizes.at(name)) << name;
  }
  // The section left out draws nothing: its spacing picture is not the
  // 300 x 300 one.
  EXPECT_EQ(document.parts.size(), 3 + expectedSizes.size());
  for (const char* szName : {"Graph_TURBULENCE_BY_SPEED", "Graph_TURBULENCE_BY_SECTOR",
                             "Graph_TURBINE_SPACING_BY_SECTOR"}) {
    EXPECT_TRUE(pictureNames.count(szName)) << szName;
  }

  const SHtml main = ParseHtml(document.parts[0].strBytes);
  // The texts come from TextOf, which drops the tags, so the first heading reads "Intro one"
  // although its section title holds an italic element.
  EXPECT_EQ(main.headings, (std::vector<std::string>{"Intro one", "Turbulence", "Extreme winds"}));
  EXPECT_EQ(main.pageBreaks, (std::vector<bool>{false, true, false}));
  // The definition's own labels keep their mark-up.
  EXPECT_NE(document.parts[0].strBytes.find("Hello <b>bold</b>"), std::string::npos);
  // The title is escaped once in the XML and is written as it reads after decoding, so the angle
  // brackets stand bare in the page. The raw bytes are searched because the HTML parser would
  // decode the difference away.
  EXPECT_NE(document.parts[0].strBytes.find("<title>BSS <report></title>"), std::string::npos);
  EXPECT_NE(document.parts[0].strBytes.find("mso-header: url('mydocument_files/headerfooter.htm') h1;"),
            std::string::npos);
  EXPECT_NE(document.parts[0].strBytes.find("mso-footer: url('mydocument_files/headerfooter.htm') f1;"),
            std::string::npos);
  EXPECT_NE(document.parts[0].strBytes.find(".pagebreak {page-break-before: always;}"), std::string::npos);
  // The ID gets into the body through the value element of the first section, whose kind is
  // "Dataset".
  EXPECT_NE(main.strText.find(m_strDatasetID), std::string::npos);
  // Each picture reference names a part; the logo first.
  ASSERT_FALSE(main.imageSources.empty());
  EXPECT_EQ(main.imageSources.front(), "mydocument_files/LogoMimeFileName");
  for (std::size_t i = 1; i < main.imageSources.size(); ++i) {
    const std::string& source = main.imageSources[i];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It has to stop the loop, because the next line cuts off that many characters and would
    // compare a meaningless remainder.
    ASSERT_EQ(source.rfind("mydocument_files/", 0), 0u) << source;
    EXPECT_TRUE(pictureNames.count(source.substr(std::string("mydocument_files/").size()))) << source;
  }
  // Two tables of spacing, one of effective turbulence, results and
  // observations of the extreme winds; none of the section left out.
  EXPECT_EQ(main.tableRows.size(), 5u);

  const SHtml headerFooter = ParseHtml(document.parts[1].strBytes);
  // These are the values of id attributes, not tag names. The main page's mso-header and
  // mso-footer rules refer to exactly these two, h1 and f1, so renaming one side alone would cut
  // the link between the pages.
  EXPECT_TRUE(headerFooter.ids.count("h1"));
  EXPECT_TRUE(headerFooter.ids.count("f1"));
  EXPECT_NE(headerFooter.strText.find("Site Suitability: " + m_strDatasetID), std::string::npos);
  EXPECT_NE(headerFooter.strText.find("page"), std::string::npos);
}

// The web page form carries what the MIME document does, in one file: the
// same headings and tables, every picture inline as a PNG of its part's
// size, no reference to a part, and the page header as its first
// paragraph. The path's extension picks the form.
TEST_F(ReportGeneratorTest, WebPageHoldsTheWordDocumentsContentWithPicturesInline) {
  std::unique_ptr<CReportDefinition> pDefinition = Load(kClassic, "ReportDefinition-classic.xml");
  pDefinition->SetSelectedSections({"Intro <i>one</i>", "Turbulence", "Extreme winds"});
  const std::unique_ptr<CReportGenerator> pGenerator = MakeGenerator(*pDefinition);
  ASSERT_TRUE(pGenerator->CreateWordReport());
  const SMimeDocument document = ParseMime(pGenerator->GetWordDocument());
  ASSERT_GE(document.parts.size(), 3u);
  const SHtml main = ParseHtml(document.parts[0].strBytes);
  std::vector<std::pair<int, int>> partSizes;
  // Starts at 2 to pass over the two HTML parts. The logo is part 2, so the list begins with 30 x
  // 20 and goes on with the graphs.
  for (std::size_t i = 2; i < document.parts.size(); ++i) {
    partSizes.push_back(PngSize(document.parts[i].strBytes));
  }

  // Built from the same run as the MIME document above, so any difference between the two forms
  // comes from how they are put together and not from drawing twice.
  const std::string web = pGenerator->BuildWebDocument();
  EXPECT_EQ(web.find("mydocument_files"), std::string::npos);
  EXPECT_EQ(web.find("mso-header"), std::string::npos);
  const SHtml page = ParseHtml(web);
  EXPECT_EQ(page.headings, main.headings);
  EXPECT_EQ(page.pageBreaks, main.pageBreaks);
  EXPECT_EQ(page.tableRows, main.tableRows);
  constexpr const char* kInline = "data:image/png;base64,";
  ASSERT_EQ(page.imageSources.size(), main.imageSources.size());
  std::vector<std::pair<int, int>> inlineSizes;
  for (const std::string& source : page.imageSources) {
    // The message is cut to 40 characters because a source holds a whole picture as base64.
    ASSERT_EQ(source.rfind(kInline, 0), 0u) << source.substr(0, 40);
    // Decoding the text after the prefix and reading it as a PNG shows that the inline data is
    // complete enough to give a size; a broken picture would show as 0 x 0.
    inlineSizes.push_back(PngSize(utilities::DecodeBase64(source.substr(std::string(kInline).size()))));
  }
  // The logo first, then the graphs in the order of their parts.
  EXPECT_EQ(inlineSizes, partSizes);
  EXPECT_NE(page.strText.find("Site Suitability: " + m_strDatasetID), std::string::npos);
  // The page text is in document order, so comparing the positions shows that the page header
  // stands above the first heading.
  EXPECT_LT(page.strText.find("Site Suitability: " + m_strDatasetID), page.strText.find("Intro one"));
  EXPECT_NE(web.find("Hello <b>bold</b>"), std::string::npos);
  EXPECT_NE(web.find(".pagebreak {page-break-before: always;}"), std::string::npos);

  // Only the last extension counts, in either case: "r.HTML" gives the web page, "r.htm.doc" the
  // Word document. A file merely called "htm" has no extension and gets the Word document, as does
  // a path without one.
  const struct {
    const char* path;
    bool web;
  } paths[] = {{"/tmp/r.htm", true},   {"/tmp/r.HTML", true},     {"/tmp/r.doc", false},
               {"/tmp/r.htm.doc", false}, {"/tmp/htm", false}, {"/tmp/r", false}};
  // Both forms are compared for each path, so a result that equals neither of them fails too.
  for (const auto& c : paths) {
    EXPECT_EQ(pGenerator->GetDocumentForPath(c.path) == web, c.web) << c.path;
    EXPECT_EQ(pGenerator->GetDocumentForPath(c.path) == pGenerator->GetWordDocument(), !c.web) << c.path;
  }
}

TEST_F(ReportGeneratorTest, BulkExportKeepsEveryGraphAndTableAndCountsWhatItCouldNotWrite) {
  std::unique_ptr<CReportDefinition> pDefinition = Load(kClassic, "ReportDefinition-classic.xml");
  pDefinition->SetSelectedSections({"Intro <i>one</i>", "Turbulence", "Extreme winds"});
  const std::unique_ptr<CReportGenerator> pGenerator = MakeGenerator(*pDefinition);
  const std::string folder = m_folder.GetPath() + "bulk";
  ASSERT_TRUE(file_functions::CreateDirectoryPath(folder));
  // The counts come in the order written, failed, not made. A figure that is not made still leaves
  // a text file with the reason, while a failed one leaves no file; this is why the number of
  // files is compared with the first and last counts only.
  const auto [written, failed, notMade] = pGenerator->CreateBulkReport(folder);
  std::map<std::string, std::string> files;
  // Collects every file by its bare name, so the checks below also notice files that should not be
  // there.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  }
  // The record's day fits no yearly maximum and no storm: the two
  // linearized CDFs are not made, each with its reason's text file.
  EXPECT_EQ(written + notMade, files.size());
  EXPECT_EQ(failed, 0u);
  EXPECT_EQ(notMade, 2u);
  EXPECT_TRUE(files.count("Graph_EXTREME_WIND_PM_LINEARIZED_CDF.txt"));
  EXPECT_TRUE(files.count("Graph_EXTREME_WIND_MIS_LINEARIZED_CDF.txt"));
  // The logo's own picture; the spacing table twice, the second under a
  // copy counter.
  ASSERT_TRUE(files.count("Logo.png"));
  EXPECT_EQ(PngSize(files["Logo.png"]), std::make_pair(30, 20));
  ASSERT_TRUE(files.count("Graph_TURBULENCE_BY_SPEED.png"));
  EXPECT_EQ(PngSize(files["Graph_TURBULENCE_BY_SPEED.png"]), std::make_pair(650, 425));
  EXPECT_EQ(PngSize(files["Graph_TURBINE_SPACING_BY_SECTOR.png"]), std::make_pair(500, 400));
  ASSERT_TRUE(files.count("Table_TURBINE_SPACING_BY_SECTOR.htm"));
  ASSERT_TRUE(files.count("Table_TURBINE_SPACING_BY_SECTOR (1).htm"));
  // The section left out holds table 115, which occurs again under "Extreme winds". Had both been
  // written, the second would carry this counter in its name.
  EXPECT_FALSE(files.count("Table_EXTREME_WIND_OBSERVATIONS (1).htm"));
  // The tables are the formatter's rows and cells.
  CGridFormatterTurbineSpacingBySector formatter(pGenerator->GetTurbineSpacing());
  // The formatter has to prepare its data before its row counts are asked for. Heading rows are
  // added in the comparison because CountTag counts every tr of the table.
  formatter.PrepareData();
  const SHtml table = ParseHtml(files["Table_TURBINE_SPACING_BY_SECTOR.htm"]);
  ASSERT_EQ(table.tableRows.size(), 1u);
  EXPECT_EQ(table.tableRows[0],
            static_cast<std::size_t>(formatter.GetNumberOfRows() + formatter.GetNumberOfHeadingRows()));
  // The later table, of no font size, is written at 8 points.
  EXPECT_EQ(ParseHtml(files["Table_TURBINE_SPACING_BY_SECTOR (1).htm"]).tableRows, table.tableRows);
  EXPECT_NE(files["Table_TURBINE_SPACING_BY_SECTOR (1).htm"].find("font-size:8pt"), std::string::npos);
}

TEST_F(ReportGeneratorTest, NewerFormatNamesItsKindsExactly) {
  // No sections are selected here, and both sections of the definition are generated.
  std::unique_ptr<CReportDefinition> pDefinition = Load(kNewer, "ReportDefinition-newer.xml");
  const std::unique_ptr<CReportGenerator> pGenerator = MakeGenerator(*pDefinition);
  const std::string folder = m_folder.GetPath() + "bulk";
  ASSERT_TRUE(file_functions::CreateDirectoryPath(folder));
  const auto [written, failed, notMade] = pGenerator->CreateBulkReport(folder);
  // Written: the dataset summary, the speed CDF, the histogram and the
  // turbulence by month. Not made, each a text of its reason: the month
  // selection and the validation spreadsheet of no adjustment (no table of
  // headings alone), the CDF without a column type and the monthly means,
  // whose one month (188 of January's 4,464 steps, 4.21 %) is short of the
  // least monthly coverage (80 %). Not written: the other-case table, the
  // shear kind that draws nothing, the unknown kind and the long-term kind
  // of classic definitions only.
  EXPECT_EQ(written, 4u);
  EXPECT_EQ(notMade, 4u);
  EXPECT_EQ(failed, 4u);
  EXPECT_EQ(ReadFile(folder + "/Table_LTA_VALIDATION_SPREADSHEET.txt"),
            "The report's selection holds no value this figure shows.\r\n");
  EXPECT_EQ(ReadFile(folder + "/Graph_CDF.txt"), "The report names no data column.\r\n");
  // The column type of the element is appended to the file name, which keeps figures of one kind
  // for different columns apart. The turbulence image below names no column, so its name ends with
  // the kind.
  EXPECT_EQ(PngSize(ReadFile(folder + "/Graph_HISTOGRAM_HWS.png")), std::make_pair(400, 300));
  EXPECT_EQ(PngSize(ReadFile(folder + "/Graph_TURBULENCE_BY_MONTH.png")), std::make_pair(400, 300));
  EXPECT_EQ(ReadFile(folder + "/Graph_MEAN_BY_MONTH_PROFILE_HWS.txt"),
            "No month of the report's selection reaches the data coverage of 80% a monthly mean needs.\r\n");
  {
    // At a least coverage January reaches, January is drawn.
    const testing::CLeastCoverages coverage(4.0f, 90.0f);
    // A second folder keeps the files of this run apart from those of the first, which are still
    // read further down.
    const std::string drawn = m_folder.GetPath() + "drawn";
    ASSERT_TRUE(file_functions::CreateDirectoryPath(drawn));
    // Compared with the first run's 4, 4 and 4, one figure moves from not made to written:
    // January's coverage of 4.21 % now reaches the limit of 4 %, so the monthly means are drawn.
    // The failed figures do not depend on coverage and stay at 4.
    EXPECT_EQ(pGenerator->CreateBulkReport(drawn), (CReportGenerator::SBulkCounts{5, 4, 3}));
    EXPECT_EQ(PngSize(ReadFile(drawn + "/Graph_MEAN_BY_MONTH_PROFILE_HWS.png")), std::make_pair(600, 400));
  }
  EXPECT_EQ(PngSize(ReadFile(folder + "/Graph_CDF_HWS.png")), std::make_pair(500, 300));
  const std::string summary = ReadFile(folder + "/Table_DATASET_SUMMARY.htm");
  EXPECT_NE(summary.find("font-size:10pt"), std::string::npos) << summary.substr(0, 300);

  // Definitions in the newer format keep their sections in this list, while the classic ones are
  // found in m_lstSections.
  const auto& sections = pDefinition->m_lstNewSections;
  EXPECT_EQ(sections[0].m_strHeadingOutput, "<h1 >Settings</h1>\r\n");
  EXPECT_EQ(sections[1].m_strHeadingOutput, "<h1 class = 'pagebreak'>Graphs</h1>\r\n");
  // Entity 0 is the settings block and entity 1 the table DATASET_SUMMARY, so entity 2 is the
  // table whose id is in lower case. Kinds are matched with their case, so it gets neither output
  // nor a name.
  EXPECT_TRUE(sections[0].m_apEntities[2]->m_strOutput.empty());
  EXPECT_TRUE(sections[0].m_apEntities[2]->m_strOutputName.empty());
  const std::string& settings = sections[0].m_apEntities[0]->m_strOutput;
  // The settings element gives no font size, and the paragraph is written at 8 points. Since the
  // element asks for the dataset name first, the text must start with it; the date and the other
  // pieces are only searched for.
  EXPECT_EQ(settings.rfind("<p style ='font-size:8pt;'>" + m_strDatasetID + "<br>\r\n<br>\r\n", 0), 0u) << settings;
  for (const char* szPiece : {"<strong>Report Created:</strong>  ", "<strong>Filter Settings:</strong> ",
                              "<strong>Data Column:</strong> none chosen", "<strong>Report Period:</strong> "}) {
    EXPECT_NE(settings.find(szPiece), std::string::npos) << szPiece;
  }
  EXPECT_TRUE(settings.ends_with("</p>\r\n"));
}

TEST_F(ReportGeneratorTest, WorkbookTextsAreEscapedAndClassicValuesFollowTheirDefinition) {
  ASSERT_TRUE(m_workbook.GetDataset(m_strDatasetID)->ChangeDatasetID("Mast <b>&'x'"));
  // MakeGenerator passes this member on, so it has to follow the renaming; with the old ID the
  // generator would find no dataset.
  m_strDatasetID = "Mast <b>&'x'";
  std::unique_ptr<CReportDefinition> pDefinition = Load(kClassic, "ReportDefinition-classic.xml");
  pDefinition->SetSelectedSections({"Intro <i>one</i>"});
  const std::unique_ptr<CReportGenerator> pGenerator = MakeGenerator(*pDefinition);
  ASSERT_TRUE(pGenerator->CreateWordReport());
  // The entities stand in the order of the XML: 0 the logo, 1 the label, 2 the value and 3 the
  // line breaks.
  const auto& intro = pDefinition->m_lstSections[0].m_apEntities;
  // The dataset ID comes from the workbook and is escaped, unlike the definition's own titles and
  // labels, which keep their mark-up. The value's fontpoint of 10 gives the font size and its
  // newlines of 2 the two breaks after the paragraph; the newline element below gives three.
  EXPECT_EQ(intro[2]->m_strOutput, "<p style ='font-size:10pt;'>Mast &lt;b&gt;&amp;&#39;x&#39;</p>\r\n<br>\n<br>\n");
  EXPECT_EQ(intro[3]->m_strOutput, "<br>\n<br>\n<br>\n");
  EXPECT_NE(pGenerator->BuildWordHeaderFooterPage().find("Site Suitability: Mast &lt;b&gt;&amp;&#39;x&#39;"),
            std::string::npos);

  // A value kind its definition id gives nothing for keeps what it held.
  pDefinition->m_iID = 200;
  // The marker shows whether the second run touches the output. The same generator can be used
  // again because it works on the definition itself and so sees the changed ID.
  intro[2]->m_strOutput = "earlier";
  ASSERT_TRUE(pGenerator->CreateWordReport());
  EXPECT_EQ(intro[2]->m_strOutput, "earlier");
}

// A general classic definition: its ids select the kinds of its own column
// of the selection tables.
TEST_F(ReportGeneratorTest, ClassicIdsOfAnotherDefinitionSelectTheirKinds) {
  // The same id can mean different kinds in different definitions: table 100 is the dataset
  // summary in this report, with id 100, but the turbine spacing table in kClassic, with id 420.
  const char* const kGeneral = R"(<reports>
<report id="100" width="612" height="792">
  <shortname>General</shortname>
  <sections><section id="1" pagebreak="no"><title>All</title>
    <image id="1014" x="0" y="0" width="4" height="3"/>
    <image id="1205" x="0" y="0" width="4" height="3"/>
    <image id="1033" x="0" y="0" width="4" height="3"/>
    <image id="1100" x="0" y="0" width="4" height="3"/>
    <table id="123" fontpoint="8"/>
    <table id="100" fontpoint="8"/>
    <table id="104" fontpoint="8"/>
  </section></sections>
</report>
</reports>
)";
  std::unique_ptr<CReportDefinition> pDefinition = Load(kGeneral, "ReportDefinition-general.xml");
  const std::unique_ptr<CReportGenerator> pGenerator = MakeGenerator(*pDefinition);
  // 2016's 188 steps (0.36 %) have an annual mean: the long-term graph
  // draws.
  const testing::CLeastCoverages coverage(80.0f, 0.3f);
  ASSERT_TRUE(pGenerator->CreateWordReport());
  // Names are compared in the order of the elements. The elements give no column type, so the HWS
  // at the end of some names comes with the kind that the id selects.
  std::vector<std::string> names;
  for (const auto& pEntity : pDefinition->m_lstSections[0].m_apEntities) {
    names.push_back(pEntity->m_strOutputName);
    EXPECT_FALSE(pEntity->m_strOutput.empty()) << pEntity->m_strOutputName;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Graph_HISTOGRAM_HWS", "Graph_LTP_ANNUAL_MEAN_WIND_SPEED_HWS",
                                             "Graph_TURBULENCE_BY_HOUR", "Graph_TIMESERIES_DAILY_MEANS_HWS",
                                             "Table_LTP_ANNUAL_MEAN_WIND_SPEED",
                                             "Table_DATASET_SUMMARY",
                                             "Table_FLAG_STATISTICS"}));
}

// Definitions come from folders others may write: a logo is read only
// beside the definition, and no picture grows beyond 4,000 pixels a side.
TEST_F(ReportGeneratorTest, LogosStayBesideTheDefinitionAndPicturesStayBounded) {
  const char* const kOutside = R"(<reports>
<report id="420" width="612" height="792">
  <shortname>S</shortname>
  <sections><section id="1" pagebreak="no"><title>A</title>
    <image id="1" x="0" y="0" width="1" height="1" filename="../logo.png"/>
    <image id="1000" x="0" y="0" width="90" height="2"/>
  </section></sections>
</report>
</reports>
)";
  // The definition goes one folder below the one where SetUp saved the logo, so "../logo.png" does
  // exist. Without a real file there, the check for no logo would pass for the wrong reason.
  const std::string folder = m_folder.GetPath() + "inner";
  ASSERT_TRUE(file_functions::CreateDirectoryPath(folder));
  const std::string path = folder + "/ReportDefinition-outside.xml";
  std::ofstream(path, std::ios::binary) << kOutside;
  CReportDefinition definition;
  ASSERT_TRUE(definition.LoadFile(path));
  const std::unique_ptr<CReportGenerator> pGenerator = MakeGenerator(definition);
  ASSERT_TRUE(pGenerator->CreateWordReport());
  EXPECT_EQ(pGenerator->GetLogoBase64(), nullptr) << "the logo one folder up is not read";
  // A width of 90 would be 9,000 pixels and is cut to 4,000, while the height of 2 stays at 200:
  // each side is limited on its own and the proportions are not kept. Entity 1 is the graph,
  // entity 0 the logo.
  EXPECT_EQ(PngSize(utilities::DecodeBase64(definition.m_lstSections[0].m_apEntities[1]->m_strOutput)),
            std::make_pair(4000, 200));
}

// The monitoring locations of the written web page: the imported mast is
// one, so its row stands under the two heading rows, with its name, its
// period and the heights of its vanes (which differ from its anemometers').
TEST_F(ReportGeneratorTest, TheWrittenMonitoringLocationTableHoldsTheImportedMast) {
  std::unique_ptr<CReportDefinition> pDefinition = Load(R"(<aeolyteml version="2">
<report_definition>
  <name>Locations</name>
  <title>Locations</title>
  <sections>
    <section pagebreak="false"><title>Site</title>
      <table><id>WRA_DATASET_SUMMARY</id><font>8</font></table>
    </section>
  </sections>
</report_definition>
</aeolyteml>
)",
                                                        "ReportDefinition-locations.xml");
  const std::unique_ptr<CReportGenerator> pGenerator = MakeGenerator(*pDefinition);
  ASSERT_TRUE(pGenerator->CreateWordReport());
  const std::string path = m_folder.GetPath() + "locations.htm";
  // The extension of the path makes GetDocumentForPath return the web page form, so the table is
  // checked as it reads back from disk, after writing.
  ASSERT_TRUE(WriteTextToFile(path, pGenerator->GetDocumentForPath(path)));
  const SHtml page = ParseHtml(ReadFile(path));
  ASSERT_EQ(page.tableRows.size(), 1u);
  // Two heading rows and one row for the only monitoring location.
  EXPECT_EQ(page.tableRows[0], 3u);
  EXPECT_NE(page.strText.find("Monitoring Heights"), std::string::npos);
  const std::string nickname = m_workbook.GetDataset(m_strDatasetID)->m_pDataFrame->GetMetadata().m_sNickname;
  EXPECT_NE(page.strText.find(nickname), std::string::npos) << nickname;
  EXPECT_NE(page.strText.find("78, 58, 38m"), std::string::npos);
}

TEST_F(ReportGeneratorTest, WithoutDatasetsNothingIsGenerated) {
  std::unique_ptr<CReportDefinition> pDefinition = Load(kClassic, "ReportDefinition-classic.xml");
  // The only ID given is one the workbook does not hold, so no dataset remains. Both kinds of
  // report must then leave the definition as it was, which the empty section heading shows.
  CReportGenerator generator(m_workbook, {"nobody"}, aeolyx_engine_lib::TriKey(), *m_pFilter, *pDefinition);
  EXPECT_FALSE(generator.CreateWordReport());
  EXPECT_TRUE(generator.GetWordDocument().empty());
  EXPECT_EQ(generator.CreateBulkReport(m_folder.GetPath()), CReportGenerator::SBulkCounts{});
  EXPECT_TRUE(pDefinition->m_lstSections[0].m_strHeadingOutput.empty());
  EXPECT_TRUE(generator.BuildWordHeaderFooterPage().empty());
}

// A workbook with the demo mast and a long-term adjustment of it.
class ReportLongTermKinds : public ::testing::Test {
 protected:
  // The adjustment is made while the members are constructed, before SetUp runs, so a failure
  // there is caught here and the test bodies can use the pointer.
  void SetUp() override { ASSERT_NE(m_made.m_pAdjustment, nullptr); }
  // The month selection's two graphs and its table, the long-term
  // monthly means as graph and table.
  std::unique_ptr<CReportDefinition> Load() {
    const std::string path = m_folder.GetPath() + "ReportDefinition-lta.xml";
    std::ofstream(path, std::ios::binary) << R"(<reports>
<report id="50" width="612" height="792">
  <shortname>Long term</shortname>
  <sections><section id="1" pagebreak="no"><title>Months</title>
    <image id="1201" x="0" y="0" width="5" height="3"/>
    <image id="1202" x="0" y="0" width="5" height="3"/>
    <table id="120" fontpoint="8"/>
    <image id="1204" x="0" y="0" width="5" height="3"/>
    <table id="122" fontpoint="8"/>
  </section></sections>
</report>
</reports>
)";
    auto pDefinition = std::make_unique<CReportDefinition>();
    EXPECT_TRUE(pDefinition->LoadFile(path));
    return pDefinition;
  }

  file_functions::CTemporaryFolder m_folder{"report_long_term"};
  CWorkbook m_workbook;
  // Has to be declared after the workbook, because the initialiser adds the mast and the
  // adjustment to it. The filter follows for the same reason.
  const aeolyx_engine_lib::testing::SDemoMastAdjustment m_made =
      aeolyx_engine_lib::testing::AddDemoMastAdjustment(m_workbook);
  const CFilterCriteria m_filter{m_workbook};
};

// Its month selection drawn and tabled, its validation row listed.
TEST_F(ReportLongTermKinds, MonthSelectionOfTheAdjustment) {
  const std::unique_ptr<CReportDefinition> pDefinition = Load();
  CReportGenerator generator(m_workbook, {aeolyx_engine_lib::testing::kDemoMastID}, aeolyx_engine_lib::TriKey(),
                             m_filter, *pDefinition);
  ASSERT_TRUE(generator.CreateWordReport());
  const auto& entities = pDefinition->m_lstSections[0].m_apEntities;
  std::vector<std::string> names;
  for (const auto& pEntity : entities) {
    names.push_back(pEntity->m_strOutputName);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Graph_MONTHLY_SELECTION_HWS", "Graph_MONTHLY_SELECTION_TMP",
                                             "Table_MONTHLY_SELECTION_TABLE", "Graph_LTA_MONTHLY_MEAN",
                                             "Table_LTA_MONTHLY_MEAN"}));
  // The three profiles, each under its name.
  const std::string monthly = entities[4]->m_strOutput;
  for (const char* szName : {"Onsite Concurrent", "Reference Concurrent", "Reference All"}) {
    EXPECT_NE(monthly.find(szName), std::string::npos) << szName;
  }
  EXPECT_EQ(PngSize(utilities::DecodeBase64(entities[0]->m_strOutput)), std::make_pair(500, 300));
  EXPECT_EQ(ParseHtml(entities[2]->m_strOutput).tableRows.size(), 1u);
}

// The long-term monthly means follow the adjustment's own choice of result
// set: the figures over its comparison range while its comparison page
// filters by date, all figures otherwise.
TEST_F(ReportLongTermKinds, MonthlyMeansFollowTheAdjustmentsChoiceOfFigures) {
  aeolyx_engine_lib::CLongTermAdjustment& adjustment = *m_made.m_pAdjustment;
  const auto pDefinition = Load();
  using LTA = aeolyx_engine_lib::CLongTermAdjustment;
  const std::int32_t hws = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS);
  // Builds the table the report should contain directly from the adjustment, with the same names,
  // order and decimals; the 8 is the fontpoint that the definition gives this table. The
  // adjustment is read at the time of the call, so a call after the range has changed sees the new
  // figures.
  const auto expectedTable = [&](bool restricted) {
    CGridFormatterMultipleMonthlyProfile formatter;
    const int decimals = aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS();
    formatter.AddProfile(adjustment.GetMonthlyProfile(LTA::TARGET, 1, hws, restricted), "Onsite Concurrent", decimals,
                         0xFFFFFF);
    formatter.AddProfile(adjustment.GetMonthlyProfile(LTA::REFERENCE, 1, hws, restricted), "Reference Concurrent",
                         decimals, 0xFFFFFF);
    formatter.AddProfile(adjustment.GetMonthlyProfile(LTA::REFERENCE, 0, hws, restricted), "Reference All", decimals,
                         0xFFFFFF);
    formatter.PrepareData();
    return formatter.GetHTMLTable(8);
  };
  // Every run uses a new generator but the same definition, whose outputs the next run overwrites.
  // The pair therefore holds copies of the two strings, so that the results of both runs can be
  // compared at the end.
  const auto run = [&]() {
    CReportGenerator generator(m_workbook, {aeolyx_engine_lib::testing::kDemoMastID}, aeolyx_engine_lib::TriKey(),
                               m_filter, *pDefinition);
    EXPECT_TRUE(generator.CreateWordReport());
    const auto& entities = pDefinition->m_lstSections[0].m_apEntities;
    return std::make_pair(entities[3]->m_strOutput, entities[4]->m_strOutput);
  };

  const auto [allGraph, allTable] = run();
  EXPECT_EQ(allTable, expectedTable(false));

  // The first half of the mast's data on the comparison page's filter.
  const aeolyx_engine_lib::CDateRange whole = m_made.m_pOnsite->GetDateRange();
  const aeolyx_engine_lib::SDateTime start = whole.GetStart();
  // The end is the mean of the first and last ticks, so ticks of 100 and 300 would give 200. The
  // offset from UTC is taken over from the start so that both ends are in the same time zone.
  const aeolyx_engine_lib::CDateRange half(
      start, aeolyx_engine_lib::SDateTime::FromTicks((start.GetTicks() + whole.GetEnd().GetTicks()) / 2,
                                                     start.m_oiUTCOffsetMinutes));
  // Both the range and the page's filter are set before the second run, and the expected table
  // after it reads the adjustment in the same state.
  ASSERT_TRUE(adjustment.SetComparisonDateRange(half));
  adjustment.m_comparisonDateRange = aeolyx_engine_lib::COptionalDateRange(half, true);
  const auto [restrictedGraph, restrictedTable] = run();
  EXPECT_EQ(restrictedTable, expectedTable(true));
  // Without these two checks the test would prove little: if both sets of figures were equal, the
  // table would match whichever one the generator chose.
  EXPECT_NE(restrictedTable, allTable);
  EXPECT_NE(restrictedGraph, allGraph);
}

TEST(ReportHeaderTexts, FilterInWordsIsEscapedWithCommasForTabs) {
  CWorkbook workbook;
  CFilterCriteria filter(workbook);
  // The flags are kept in a sorted set, so the text lists "Icing<2" before "Tower&Boom" whatever
  // order they were given in. Both names hold a character that has to be escaped in HTML.
  filter.m_flagCriterion = aeolyx_engine_lib::CFilterCriterionFlag(std::set<std::string>{"Icing<2", "Tower&Boom"});
  filter.m_flagCriterion.m_bApply = true;
  EXPECT_EQ(MakeReportFilterText(filter, workbook),
            "<strong>Filter Settings:</strong> Included flags: [Icing&lt;2, Tower&amp;Boom]");
  // Tabs only ever come from the flag list; none is left.
  EXPECT_EQ(MakeReportFilterText(filter, workbook).find('\t'), std::string::npos);
}

// The period names the days it covers in the user's long dates: a range
// ending at midnight ends on the day before.
TEST(ReportHeaderTexts, PeriodNamesTheDaysItCovers) {
  using date_time_functions::FormatDate;
  using date_time_functions::ParseISO8601DateTime;
  // The end of a range is exclusive, so the last day named is the one that holds the final moment
  // before it. For the range up to 2100 both dates change to year-month-day, although 2020 alone
  // would still fit the long dates.
  const auto period = [](const char* szStart, const char* szEnd) {
    return MakeReportPeriodText(
        aeolyx_engine_lib::CDateRange(ParseISO8601DateTime(szStart), ParseISO8601DateTime(szEnd)));
  };
  constexpr std::int32_t kLongDate = 2;
  // Ending at midnight on 1 March, the range covers February to its last day, which is the 29th in
  // the leap year 2020.
  EXPECT_EQ(period("2020-01-01T00:00", "2020-03-01T00:00"),
            FormatDate(ParseISO8601DateTime("2020-01-01T00:00"), kLongDate) + " to " +
                FormatDate(ParseISO8601DateTime("2020-02-29T00:00"), kLongDate));
  // A range of exactly one day names that day once, without "to".
  EXPECT_EQ(period("2020-01-01T00:00", "2020-01-02T00:00"),
            FormatDate(ParseISO8601DateTime("2020-01-01T00:00"), kLongDate));
  // Beyond the long dates' years, year-month-day.
  EXPECT_EQ(period("2020-01-01T00:00", "2100-01-02T00:00"), "2020-01-01 to 2100-01-01");
  // A range that was never set has no days to name and gives this fixed text instead.
  EXPECT_EQ(MakeReportPeriodText(aeolyx_engine_lib::CDateRange()), "<invalid time span>");
}

TEST(ReportFiles, NamesAndWrites) {
  // The pieces are joined by underscores, and an empty piece adds none. Spaces are dropped and the
  // slash, which would split the path, becomes a p: "Speed 60 m/s" turns into "Speed60mps".
  EXPECT_EQ(MakeReportFileName("Base", "Mast A", "", "Speed 60 m/s"), "Base_MastA_Speed60mps");
  EXPECT_EQ(MakeReportFileName("Basic Site Suitability", "", "", ""), "BasicSiteSuitability");
  // The title goes into the heading with its mark-up unescaped. The space in "<h1 >" is where the
  // class attribute stands when the section starts a new page.
  EXPECT_EQ(MakeReportSectionHeading("A <b>B</b>", false), "<h1 >A <b>B</b></h1>\r\n");

  file_functions::CTemporaryFolder folder("report_files");
  const std::string path = folder.GetPath() + "report.doc";
  // The text mixes both kinds of line end on purpose: each must reach the disk unchanged, since
  // the MIME document carries its own.
  ASSERT_TRUE(WriteTextToFile(path, "one\r\ntwo\n"));
  EXPECT_EQ(ReadFile(path), "one\r\ntwo\n");
  // A write that cannot be made keeps nothing and says why.
  std::string whyNot;
  // The folder is not created on the way: the write fails, and the reason names the folder rather
  // than the file.
  EXPECT_FALSE(WriteTextToFile(folder.GetPath() + "missing/report.doc", "x", &whyNot));
  EXPECT_EQ(whyNot, "the folder " + folder.GetPath() + "missing does not exist");
  EXPECT_EQ(ReadFile(path), "one\r\ntwo\n");
}

}  // namespace
}  // namespace ui
