// The head of the Word document's main page: character set, title, view
// options, the A4 page bound to the header/footer page, and the style
// sheet that gives reports their look; and the plain head of the same page
// as a web document, with the same style sheet.

#include "reports/generator/report_word_page_head.h"

#include <ostream>

namespace ui {
namespace {

// Rules follow each other without a separator.
constexpr const char* kStyleRules =
    "body {font-family: Open Sans, Arial, sans-serif;font-size: 11pt;background-color: white;}"
    "/** Hypertext links **/"
    "a:link {font-family: Open Sans, Arial, Helvetica, sans-serif;text-decoration: none;color: #C02032;font-weight: bold;}"
    "a:visited {font-family: Open Sans, Arial, Helvetica, sans-serif;color: #C02032;text-decoration: none;font-weight: bold;}"
    "a:hover {font-family: Open Sans, Arial, Helvetica, sans-serif;color: #FFFFFF;background-color: #000055;}"
    "a {font-family: Open Sans, Arial, sans-serif;text-decoration: none;color: blue;}"
    "/** Headings **/"
    "h1 {margin-top: 0;margin-bottom: 12;margin-left: 0;margin-right: 0;padding-top: 0.5em;padding-bottom: 0.5em;color: #C02032;background: #C6E5FA;font-size: 16pt;font-weight: normal;font-family: TheSans, Tahoma, Arial, sans-serif;}"
    "h2 {margin-top: 30;margin-bottom: 4;margin-left: 0;margin-right: 0;padding-top: 0.5em;padding-bottom: 0.5em;padding-left: 0.2em;padding-right: 0.1em;color: black;background-color: #E7ECF1;font-size: 12pt;font-weight: bold;font-family: TheSans, Tahoma, Arial, sans-serif;}"
    "h3 {margin-top: 0;margin-bottom: 0;margin-left: 0;margin-right: 0;padding-top: 0.3em;padding-bottom: 0.3em;color: #00518A;font-size: 11pt;font-weight: bold;font-family: TheSans, Tahoma, Arial, sans-serif;}"
    "/** Lists **/"
    "ul {margin-top: 0px;margin-bottom: 15px;}"
    "li {margin-top: 0;margin-bottom: 6px;margin-left: 12px;margin-right: 0;text-indent: 0;}"
    ".bullet {list-style: disc;margin-left: 6px;}"
    "/** General formatting **/"
    "img {border: none;}"
    "span {}"
    ".title {color: #C02032;font-size: 24pt;font-weight: normal;font-family: Open Sans, Tahoma, Arial, sans-serif;}"
    ".table_element {font-style: normal;font-variant: normal;font-size: 9pt;font-family: Arial, sans-serif;}"
    ".interface {font-style: normal;font-variant: normal;font-weight: bold;font-size: 11pt;color: #404040;text-decoration: none;font-family: Arial, sans-serif;}"
    ".menu {font-style: normal;font-variant: normal;font-weight: bold;font-size: 11pt;color: #404040;text-decoration: none;font-family: Arial, sans-serif;}"
    ".filename {font-style: normal;font-variant: normal;font-weight: bold;font-size: 12pt;text-decoration: none;font-family: Courier New, Courier, Times New Roman;}"
    ".equation_text {font-style: normal;font-variant: normal;font-weight: normal;font-size: 12pt;text-decoration: none;font-family: Times New Roman;}"
    ".variable {font-style: italic;font-variant: normal;font-weight: normal;font-size: 15pt;text-decoration: none;font-family: Times New Roman;}"
    ".greek_variable {font-style: italic;font-variant: normal;font-weight: normal;font-size: 15pt;text-decoration: none;font-family: Symbol;}"
    ".greek_variable_unemphasized {font-variant: normal;font-weight: normal;font-size: 12pt;text-decoration: none;font-family: Symbol;}"
    ".function {font-style: normal;font-variant: normal;font-weight: normal;font-size: 12pt;text-decoration: none;font-family: Times New Roman;}"
    ".code {font-style: normal;font-variant: normal;font-weight: normal;font-size: 12pt;text-decoration: none;font-family: Courier New;}"
    "/** Tables **/"
    "table {border-collapse: collapse;margin-right: 0pt;margin-top: 0pt;margin-left: 0pt;margin-bottom: 0pt;}"
    "table.data {border: none;}"
    "table.text {margin-right: 0pt;margin-top: 6pt;margin-left: 12pt;margin-bottom: 6pt;}"
    "table.title {border: none;width: 100%;}"
    "table.variabledef {border: none;}"
    "th {font-family: Open Sans, Arial, sans-serif;font-size: 8pt;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;}"
    "th.data {font-size: 8pt;background-color: #E7ECF1;padding: 2px;}"
    "th.datahighlight {font-size: 8pt;background-color: #FFFF99;padding: 3px;}"
    "th.text {font-family: Open Sans, Arial, sans-serif;font-size: 9pt;text-align: center;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;background-color: #DAE8D8;padding: 4pt;}"
    "td {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;}"
    "td.data {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;margin-right: 2pt;margin-left: 2pt;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 2px;}"
    "td.datarowheader {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;margin-right: 2pt;margin-left: 2pt;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 2px;background-color: #E7ECF1;}"
    "td.dataabovesum {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;margin-right: 10pt;margin-left: 10pt;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: black thin solid;padding: 3px;}"
    "td.datasum {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;margin-right: 10pt;margin-left: 10pt;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 3px;}"
    "td.datahighlight {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;background-color: #FFFF99;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 3px;}"
    "td.datahighlightabovesum {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;background-color: #FFFF99;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: black thin solid;padding: 3px;}"
    "td.datahighlightsum {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;background-color: #FFFF99;font-weight: bold;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 3px;}"
    "td.dataemphasisleft {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;text-align: left;background-color: #FBF4F4;font-weight: bold;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 3px;}"
    "td.dataemphasisright {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;text-align: right;background-color: #FBF4F4;font-weight: bold;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 3px;}"
    "td.dataemphasiscenter {font-size: 8pt;font-family: Open Sans, Arial, sans-serif;text-align: center;background-color: #FBF4F4;font-weight: bold;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 3px;}"
    "td.logo {border: none;width: 25%;text-align: right;}"
    "td.caption {font-family: Open Sans, Arial, sans-serif;font-size: 10pt;font-weight: normal;}"
    "td.text {font-family: Open Sans, Arial, sans-serif;font-size: 10pt;text-align: left;font-weight: normal;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 4pt;}"
    "td.textcenteralign {font-family: Open Sans, Arial, sans-serif;font-size: 10pt;text-align: center;font-weight: normal;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 4pt;}"
    "td.textcenteralignroomy {font-family: Open Sans, Arial, sans-serif;font-size: 10pt;text-align: center;font-weight: normal;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 14pt;}"
    "td.textrightalign {font-family: Open Sans, Arial, sans-serif;font-size: 10pt;text-align: right;font-weight: normal;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;padding: 4pt;}"
    "td.textemphasis {font-size: 10pt;font-family: Open Sans, Arial, sans-serif;text-align: center;background-color: #FBF4F4;font-weight: bold;border-right: silver thin solid;border-top: silver thin solid;border-left: silver thin solid;border-bottom: silver thin solid;}"
    "td.title {border: none;width: 75%;text-align: left;color: #000055;font-size: 16pt;font-weight: normal;font-family: Open Sans, Arial, sans-serif;}"
    "td.variabledef {border: none;font-size: 11pt;}"
    "/** Paragraphs **/"
    "p {font-size: 13pt;font-family: Open Sans, Arial, sans-serif;margin-top: 0;margin-bottom: 12px;}"
    ".toc {margin-top: 6px;margin-bottom: 0;margin-left: 12px;margin-right: 0;}"
    ".intro {margin-top: 0;margin-bottom: 12px;margin-left: 0;margin-right: 0;}"
    ".tip {margin-top: 6px;margin-bottom: 12px;padding: 10px;margin-left: 10%;margin-right: 10%;text-indent: 0px;color: black;background-color: #FFFFB3;}"
    ".tip_edition {margin-top: 6px;margin-bottom: 12px;padding: 10px;margin-left: 10%;margin-right: 10%;text-indent: 0px;color: black;background-color: #E6FFCC;}"
    ".tip_customization {margin-top: 6px;margin-bottom: 12px;padding: 10px;margin-left: 10%;margin-right: 10%;text-indent: 0px;color: black;background-color: #E5F3FF;}"
    ".tip_bytheway {margin-top: 6px;margin-bottom: 12px;padding: 10px;margin-left: 10%;margin-right: 10%;text-indent: 0px;color: black;background-color: #feedd3;}"
    ".tip_v5 {margin-top: 6px;margin-bottom: 12px;padding: 10px;margin-left: 10%;margin-right: 10%;text-indent: 0px;color: black;background-color: #79D5FF;}"
    ".see_also_head {margin-top: 12px;margin-bottom: 3px;margin-left: 0;margin-right: 0;color: black;font-weight: bold;}"
    ".see_also_item {margin-top: 0;margin-bottom: 3px;margin-left: 12px;margin-right: 0;color: black;}"
    ".screen_shot {margin-top: 6px;margin-bottom: 6px;margin-left: 0;margin-right: 0;}"
    ".author {margin-top: 12px;margin-bottom: 6px;margin-left: 0;margin-right: 0;padding: 3px;background-color: #e7ecf1;color: black;}"
    ".image {text-align: center;vertical-align: middle;}"
    ".pagebreak {page-break-before: always;}"
    ".v4box {position: absolute;border: 2px solid red;}"
    "dt {font-weight: bold;margin-top: 2px;margin-bottom: 5px;margin-left: 0;margin-right: 0;}"
    "dd {background: none no-repeat left top;padding-left: 0px;}";

}  // namespace

// Writes the Word form of the head, which does more than set a look: its page rule connects the
// main page to the header/footer part. The url must match that part's location relative to the
// main page, and the words h1 and f1 after it must match the ids of the elements inside. The
// Section1 rules take effect through the div of that class that the body writes. The title goes
// into the markup unchanged, so the caller is responsible for its characters; an empty one leaves
// an empty title element.
void WriteWordPageHead(const std::string& title, std::ostream& os) {
  // The view settings stand in a conditional comment that Office reads and other readers pass over
  // as a plain comment. In the style element, the comment marks enclose only the page rules: the
  // closing mark comes before kStyleRules, so the shared rules lie outside them. A CSS reader
  // ignores such marks at the top level of a sheet, so the rules on both sides count. The size
  // 21cm by 29.7cm is A4 upright, which with 1cm margins leaves 19cm by 27.7cm for content.
  os << "<head>\r\n"
     << "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\"/>"
     << "<title>" << title << "</title>\r\n"
     << "<!--[if gte mso 9]>\r\n"
     << "<xml><w:WordDocument><w:View>Print</w:View><w:Zoom>100</w:Zoom><w:DoNotOptimizeForBrowser/>"
        "</w:WordDocument></xml>\r\n"
     << "<![endif]-->\r\n"
     << "<link rel=File-List href='mydocument_files/filelist.xml'>\r\n"
     << "<style><!--\r\n"
     << "@page\r\n"
     << "{\r\n"
     << "   size:21cm 29.7cm;\r\n"
     << "   margin:1cm 1cm 1cm 1cm;\r\n"
     << "   mso-page-orientation: portrait;\r\n"
     << "   mso-header: url('mydocument_files/headerfooter.htm') h1;\r\n"
     << "   mso-footer: url('mydocument_files/headerfooter.htm') f1;\r\n"
     << "}\r\n"
     << "@page Section1 { }\r\n"
     << "div.Section1 { page:Section1; }\r\n"
     << "p.MsoHeader, p.MsoFooter { border: 1px solid black; }\r\n"
     << "-->\r\n"
     << kStyleRules << "</style>\r\n"
     << "</head>\r\n";
}

// Writes the head for the page that stands alone. It leaves out the view settings, the file list
// link and the header and footer urls, because these point to Word features or to companions that
// a single file does not have; the body puts the header text at the top of the page instead. The
// title is treated as in WriteWordPageHead, unchanged and possibly empty.
void WriteWebPageHead(const std::string& title, std::ostream& os) {
  // The sheet size and margins repeat those of the Word head, so a printed web page has the same
  // 19cm of width for tables and pictures; a change to one belongs in the other too. There is no
  // Section1 rule here, so the body's div of that class is a plain container. The shared
  // kStyleRules come last in both heads, which gives a table class such as td.data the same look
  // in either form.
  os << "<head>\r\n"
     << "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\"/>"
     << "<title>" << title << "</title>\r\n"
     << "<style>\r\n"
     << "@page { size: 21cm 29.7cm; margin: 1cm; }\r\n"
     << kStyleRules << "</style>\r\n"
     << "</head>\r\n";
}

}  // namespace ui
