/*
 * Checks how a column expression is made, compared, edited, printed and stored. The plain tests
 * call constructors and setters and look at the fields afterwards. The XML tests go through
 * SaveSelector, LoadSelector and LoadAssociated, which open the surrounding element themselves
 * because save and load work inside one that is already open. Preferences set with
 * SetUserPreferences reach expressions made afterwards, so a test that sets them has to take them
 * back. The last test hands expressions read from XML to a frame finder and so joins the stored
 * form to the search.
 */
#include "engine/vocabulary/columns/column_expression.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <sstream>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/column_expression_xml.h"

namespace {

using namespace aeolyx_engine_lib;

// Its threshold of 2.5 differs from the 1.0 an expression has without preferences, so a test can
// tell which of the two was used. m_bApply can be switched while the object is installed.
class CThresholdPreferences final : public IEngineLibUserPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Product", "1.0", 0}; }
  bool GetApplyColocationThreshold() const override { return m_bApply; }
  float GetColocationThresholdInMetres() const override { return 2.5f; }
  bool m_bApply = true;
};

TEST(ColumnExpression, DefaultsAndThePresetForm) {
  const CColumnExpression expression;
  EXPECT_EQ(expression.m_fTargetHeightInMetres, -1.0f);
  EXPECT_EQ(expression.m_eExpressionType, EColumnExpressionType::NA);
  EXPECT_EQ(expression.m_fColocationThresholdInMetres, 1.0f);
  EXPECT_TRUE(expression.m_akLimitingColumns.empty());
  EXPECT_FALSE(expression.IsSingleColumn());

  // The caller passes only the type, the two kind numbers and the relation; the STATIC and VISIBLE
  // filters below come from this constructor.
  const CColumnExpression preset(EColumnExpressionType::NON_ANCHOR_MATCHING_COLUMNS, 3, 2, EHeightRelation::CLOSEST);
  EXPECT_EQ(preset.m_typekey, (STypeSubtypeKey{3, 2}));
  EXPECT_EQ(preset.m_eOriginFilter, EColumnOriginFilter::STATIC);
  EXPECT_EQ(preset.m_eVisibilityFilter, EColumnVisibilityFilter::VISIBLE);
  EXPECT_EQ(preset.m_eHeightRelation, EHeightRelation::CLOSEST);
  EXPECT_EQ(preset.m_eSortOrder, EColumnSortOrder::NONE);

  CThresholdPreferences preferences;
  SetUserPreferences(&preferences);
  // The threshold is taken when an expression is made, so each check makes a new one after the
  // preferences change.
  EXPECT_EQ(CColumnExpression().m_fColocationThresholdInMetres, 2.5f);
  preferences.m_bApply = false;
  EXPECT_EQ(CColumnExpression().m_fColocationThresholdInMetres, 1.0f);
  // The preferences object lives on this test's stack. Without this reset the installed pointer
  // would outlast it, and later tests would make expressions from a dead object.
  SetUserPreferences(nullptr);
}

TEST(ColumnExpression, EqualityIsRelativeForHeightsAndThresholds) {
  CColumnExpression a(EColumnExpressionType::ALL_MATCHING_COLUMNS, 3, 1, EHeightRelation::HIGHER);
  CColumnExpression b = a;
  b.m_fColocationThresholdInMetres = 1.00005f;
  EXPECT_TRUE(a == b);
  b.m_fColocationThresholdInMetres = 1.001f;
  EXPECT_FALSE(a == b);
  // Each case starts again from a copy of a, so that a single field is responsible for the
  // inequality.
  b = a;
  b.m_location.m_eCoordinateSystem = CLocation::DD;
  EXPECT_FALSE(a == b);
  b = a;
  b.m_akLimitingColumns.push_back(TriKey("D1", "", "S80"));
  EXPECT_FALSE(a == b);
  b = a;
  b.m_idLimitingDatasetID = "D1";
  EXPECT_FALSE(a == b);
}

// SetLimitingColumn replaces the whole selection: type 5, subtype 1 and LOWER are gone afterwards,
// and the expression type becomes ALL_MATCHING_COLUMNS. Anything a caller wants besides the column
// must be set after the call.
TEST(ColumnExpression, NamingOneColumnResetsEverythingElse) {
  CColumnExpression expression(EColumnExpressionType::RELEVANT_COLUMN, 5, 1, EHeightRelation::LOWER);
  // An empty dataset ID does not matter here: the column ID alone makes this a single column.
  expression.SetLimitingColumn(TriKey("", "", "Dir 80"));
  EXPECT_TRUE(expression.IsSingleColumn());
  EXPECT_EQ(expression.m_eExpressionType, EColumnExpressionType::ALL_MATCHING_COLUMNS);
  EXPECT_EQ(expression.m_typekey, (STypeSubtypeKey{0, 0}));
  EXPECT_EQ(expression.m_eHeightRelation, EHeightRelation::NA);
  expression.SetLimitingColumn(TriKey("D1", "", ""));
  EXPECT_FALSE(expression.IsSingleColumn());  // no column ID names no column
}

// The anchor and the target height are two ways to give the reference for CLOSEST, and each setter
// clears the other one. Renames then have to reach the anchor as well as the limiting columns.
TEST(ColumnExpression, AnchoredAndClosestFormsAndColumnRenames) {
  CColumnExpression expression;
  expression.m_strColumnIDPattern = "WS.*";
  // The last argument is the type; the subtype is not passed and becomes 1, so 3 gives the key {3,
  // 1}.
  expression.SetColumnAnchor(TriKey("Mast", "", "WD"), 2.5f, 3);
  EXPECT_EQ(expression.m_kColumnAnchor, TriKey("Mast", "", "WD"));
  EXPECT_EQ(expression.m_fTargetHeightInMetres, -1.0f);
  EXPECT_EQ(expression.m_fColocationThresholdInMetres, 2.5f);
  EXPECT_EQ(expression.m_typekey, (STypeSubtypeKey{3, 1}));
  EXPECT_EQ(expression.m_eVisibilityFilter, EColumnVisibilityFilter::VISIBLE);
  EXPECT_EQ(expression.m_eHeightRelation, EHeightRelation::CLOSEST);
  EXPECT_EQ(expression.m_eSortOrder, EColumnSortOrder::DATA_RECOVERY);
  EXPECT_EQ(expression.m_eExpressionType, EColumnExpressionType::ALL_MATCHING_COLUMNS);
  EXPECT_TRUE(expression.m_strColumnIDPattern.empty());  // everything else reset

  // The expression still holds the anchor from above, which shows that this call removes it. A
  // left-over anchor would leave two references in one expression.
  expression.SetClosestToHeight(80.0f, 1.0f, 5);
  EXPECT_EQ(expression.m_kColumnAnchor, TriKey());
  EXPECT_EQ(expression.m_fTargetHeightInMetres, 80.0f);
  EXPECT_EQ(expression.m_typekey, (STypeSubtypeKey{5, 1}));

  expression.m_kColumnAnchor = TriKey("Mast", "", "WD");
  expression.m_akLimitingColumns = {TriKey("Mast", "", "WS"), TriKey("Other", "", "WS"), TriKey("Mast", "", "T")};
  // The result says whether anything changed, so renaming an ID to itself gives false although a
  // limiting column bears it.
  EXPECT_FALSE(expression.ChangeColumnID("WS", "WS"));
  // A rename goes by column ID alone: WS changes in both Mast and Other, while T stays. A caller
  // that means one dataset only cannot express that here.
  EXPECT_TRUE(expression.ChangeColumnID("WS", "WS80"));
  EXPECT_EQ(expression.m_akLimitingColumns[0].m_sColumnID, "WS80");
  EXPECT_EQ(expression.m_akLimitingColumns[1].m_sColumnID, "WS80");
  EXPECT_EQ(expression.m_akLimitingColumns[2].m_sColumnID, "T");
  EXPECT_TRUE(expression.ChangeColumnID("WD", "WD78"));
  EXPECT_EQ(expression.m_kColumnAnchor.m_sColumnID, "WD78");
  EXPECT_FALSE(expression.ChangeColumnID("Gone", "Here"));
}

// Moves between datasets reach the anchor and the limiting columns. As with renames, the result
// tells whether a reference changed.
TEST(ColumnExpression, TypeFormAndDatasetMoves) {
  const CColumnExpression byType("D1", {3, 1}, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY,
                                 EColumnSortOrder::DISPLAY_ORDER);
  EXPECT_EQ(byType.m_eExpressionType, EColumnExpressionType::ALL_MATCHING_COLUMNS);
  EXPECT_EQ(byType.m_idLimitingDatasetID, "D1");
  EXPECT_EQ(byType.m_typekey, (STypeSubtypeKey{3, 1}));
  EXPECT_EQ(byType.m_eHeightRelation, EHeightRelation::NA);

  CColumnExpression expression;
  EXPECT_FALSE(expression.ChangeDatasetID("D1", "D1"));
  expression.m_kColumnAnchor = TriKey("", "", "WS80");
  expression.m_akLimitingColumns = {TriKey("", "", "WS60"), TriKey("D3", "", "WS40")};
  // This ID equals the dataset of the second limiting column, so the checks after the move can
  // show that the two are treated differently.
  expression.m_idLimitingDatasetID = "D3";
  // An empty old ID moves every reference.
  EXPECT_TRUE(expression.ChangeDatasetID("", "D2"));
  EXPECT_EQ(expression.m_kColumnAnchor.m_sDatasetID, "D2");
  EXPECT_EQ(expression.m_akLimitingColumns[0].m_sDatasetID, "D2");
  // D3 became D2 too: an empty old ID is a wildcard, not a search for keys without a dataset. The
  // separate limiting dataset ID below keeps D3.
  EXPECT_EQ(expression.m_akLimitingColumns[1].m_sDatasetID, "D2");
  EXPECT_EQ(expression.m_idLimitingDatasetID, "D3");
  // No reference names D9, so nothing changes and the result is false.
  EXPECT_FALSE(expression.ChangeDatasetID("D9", "D4"));
  EXPECT_TRUE(expression.ChangeDatasetID("D2", "D4"));
  EXPECT_EQ(expression.m_akLimitingColumns[1].m_sDatasetID, "D4");
}

// The fields are set away from their defaults, so that one forgotten in save or load shows up as
// an inequality after reading.
TEST(ColumnExpression, BinaryFormRoundTrips) {
  CColumnExpression written(EColumnExpressionType::NON_ANCHOR_MATCHING_COLUMNS, 3, 1, EHeightRelation::COLOCATED);
  written.m_kColumnAnchor = TriKey("D1", "R2", "S80");
  written.m_fTargetHeightInMetres = 80.0f;
  written.m_strColumnIDPattern = "Speed.*";
  written.m_bPatternCaseSensitive = true;
  written.m_eSortOrder = EColumnSortOrder::DATA_RECOVERY;
  written.m_eLocationRelation = ELocationRelation::OTHER_LOCATION;
  written.m_location.SetElevation(120.0f, 23);
  written.m_akLimitingColumns = {TriKey("D1", "", "S60"), TriKey("D2", "", "S60")};
  written.m_idLimitingDatasetID = "D1";
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    written.save(ar);
  }
  // The length 6 has to be given because the text starts with a zero byte, at which a plain
  // literal would end. Two bytes of schema 0 are followed by four bytes holding the type as 2, low
  // byte first.
  EXPECT_EQ(stream.str().substr(0, 6), std::string("\0\0\x02\0\0\0", 6));  // schema, expression type
  CColumnExpression read;
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_TRUE(read == written);
  EXPECT_EQ(read.m_akLimitingColumns.size(), 2u);

  // Reading moved only the read position, so str() still returns the whole record. Setting its
  // first byte to 1 turns schema 0 into schema 1, which load must refuse with an exception.
  std::string newer = stream.str();
  newer[0] = 1;
  std::stringstream newerStream(newer);
  cereal::BinaryInputArchive ar(newerStream);
  EXPECT_THROW(read.load(ar), callbacks::general_exception);
}

// Writes a selector under its own element name and returns the document text. The caller opens and
// closes the element; save fills it.
std::string SaveSelector(const cereal::IAeolyxXMLclass& selector) {
  std::stringstream stream;
  {
    // The archive completes its document when it is destroyed, so the inner block has to end
    // before the text is taken. Without indentation the elements follow each other directly, and a
    // test can search for them as one string.
    cereal::XMLOutputArchive ar(stream, cereal::XMLOutputArchive::Options().indent(false));
    ar.setNextName(selector.GetElementName());
    ar.startNode();
    selector.save(ar);
    ar.finishNode();
  }
  return stream.str();
}

// Wraps the content in a root and the selector's element, enters that element as a containing
// object would, and lets load read its children.
CColumnExpressionForFlagRule LoadSelector(const std::string& content) {
  std::stringstream stream("<?xml version=\"1.0\"?><virarurar><flag_rule_column_expression version=\"0\">" + content +
                           "</flag_rule_column_expression></virarurar>");
  cereal::XMLInputArchive ar(stream);
  CColumnExpressionForFlagRule selector;
  ar.setNextName("flag_rule_column_expression");
  ar.startNode();
  selector.load(ar);
  ar.finishNode();
  return selector;
}

TEST(ColumnExpressionForFlagRule, XmlKeepsTypeKeyRelationAndOneColumn) {
  const CColumnExpressionForFlagRule selector(EColumnExpressionType::ALL_MATCHING_COLUMNS, 3, 1,
                                              EHeightRelation::HIGHER);
  // The test searches for the element instead of comparing the whole text, because the XML
  // declaration and the root surround it. The kind is written as codes, 3 as HWS and 1 as MEAN,
  // and an unnamed column as an empty element.
  EXPECT_NE(SaveSelector(selector).find(
                "<flag_rule_column_expression version=\"0\"><expression_type>ALL_MATCHING_COLUMNS</expression_type>"
                "<column_type_key><column_type>HWS</column_type><column_subtype>MEAN</column_subtype>"
                "</column_type_key><height_relation>HIGHER</height_relation><column_id></column_id>"
                "</flag_rule_column_expression>"),
            std::string::npos)
      << SaveSelector(selector);

  CColumnExpressionForFlagRule named;
  named.SetLimitingColumn(TriKey("D1", "", "Temp 2m"));
  // Set after SetLimitingColumn, which would otherwise reset the key to {0, 0}.
  named.m_typekey = {13, 9};  // ids without codes write empty texts
  EXPECT_NE(SaveSelector(named).find("<column_type></column_type><column_subtype></column_subtype>"),
            std::string::npos);
  EXPECT_NE(SaveSelector(named).find("<column_id>Temp 2m</column_id>"), std::string::npos);
}

TEST(ColumnExpressionForFlagRule, XmlReading) {
  const CColumnExpressionForFlagRule read = LoadSelector(
      "<expression_type>NON_ANCHOR_MATCHING_COLUMNS</expression_type><column_type_key><column_type>HWS</column_type>"
      "<column_subtype>MEAN</column_subtype></column_type_key><height_relation>HIGHER</height_relation>"
      "<column_id></column_id>");
  EXPECT_EQ(read.m_eExpressionType, EColumnExpressionType::NON_ANCHOR_MATCHING_COLUMNS);
  EXPECT_EQ(read.m_typekey, (STypeSubtypeKey{3, 1}));
  EXPECT_EQ(read.m_eHeightRelation, EHeightRelation::HIGHER);
  EXPECT_FALSE(read.IsSingleColumn());

  // The same content as above with a column ID filled in: the named column wins, and the type,
  // kind and relation read before it are dropped. Its dataset ID stays empty, since the file holds
  // none.
  const CColumnExpressionForFlagRule named = LoadSelector(
      "<expression_type>NON_ANCHOR_MATCHING_COLUMNS</expression_type><column_type_key><column_type>HWS</column_type>"
      "<column_subtype>MEAN</column_subtype></column_type_key><height_relation>HIGHER</height_relation>"
      "<column_id>Spd 80</column_id>");
  EXPECT_TRUE(named.IsSingleColumn());
  EXPECT_EQ(named.m_akLimitingColumns.front(), TriKey("", "", "Spd 80"));
  EXPECT_EQ(named.m_eExpressionType, EColumnExpressionType::ALL_MATCHING_COLUMNS);
  EXPECT_EQ(named.m_typekey, (STypeSubtypeKey{0, 0}));
  EXPECT_EQ(named.m_eHeightRelation, EHeightRelation::NA);

  // Unknown names do not fail the load but leave NA or 0. Codes are matched with their case, so
  // "hws" is not HWS and the type stays 0.
  const CColumnExpressionForFlagRule unknown = LoadSelector(
      "<expression_type>EVERYTHING</expression_type><height_relation>ABOVE</height_relation>"
      "<column_type_key><column_type>hws</column_type></column_type_key>");
  EXPECT_EQ(unknown.m_eExpressionType, EColumnExpressionType::NA);
  EXPECT_EQ(unknown.m_eHeightRelation, EHeightRelation::NA);
  EXPECT_EQ(unknown.m_typekey, (STypeSubtypeKey{0, 0}));
}

// The attributes go straight after the element name, so a non-empty text must begin with a space.
SAssociatedColumnExpressionXML LoadAssociated(const std::string& attributes, const std::string& content) {
  std::stringstream stream("<?xml version=\"1.0\"?><virarurar><associated_HWS_column" + attributes + ">" + content +
                           "</associated_HWS_column></virarurar>");
  cereal::XMLInputArchive ar(stream);
  SAssociatedColumnExpressionXML expression;
  ar.setNextName("associated_HWS_column");
  ar.startNode();
  expression.load(ar);
  ar.finishNode();
  return expression;
}

// This form holds one child: the column ID when a single column is named, else the height
// relation. The dataset D1 is not written, so a reader has to know it from elsewhere.
TEST(AssociatedColumnExpressionXML, KeepsOneColumnOrAHeightRelation) {
  SAssociatedColumnExpressionXML named;
  named.SetLimitingColumn(TriKey("D1", "", "Spd 80"));
  EXPECT_NE(SaveSelector(named).find(
                "<associated_HWS_column version=\"0\"><column_id>Spd 80</column_id></associated_HWS_column>"),
            std::string::npos)
      << SaveSelector(named);
  EXPECT_NE(SaveSelector(SAssociatedColumnExpressionXML()).find(
                "<associated_HWS_column version=\"0\"><height_relation>NA</height_relation></associated_HWS_column>"),
            std::string::npos);

  // In the first row a relation that precedes a column ID decides, and the ID is ignored. A
  // missing or unreadable version is read like version 0. Version 1, an empty ID and an unknown
  // child leave a default expression without an exception, unlike the binary form, which throws on
  // a newer schema.
  const struct {
    const char* attributes;
    const char* content;
    EColumnExpressionType type;
    EHeightRelation relation;
    const char* columnID;
  } cases[] = {
      {" version=\"0\"", "<height_relation>CLOSEST</height_relation><column_id>Spd 80</column_id>",
       EColumnExpressionType::ALL_MATCHING_COLUMNS, EHeightRelation::CLOSEST, ""},
      {"", "<column_id>Spd 80</column_id>", EColumnExpressionType::ALL_MATCHING_COLUMNS, EHeightRelation::NA,
       "Spd 80"},
      {" version=\"zero\"", "<column_id>Spd 80</column_id>", EColumnExpressionType::ALL_MATCHING_COLUMNS,
       EHeightRelation::NA, "Spd 80"},
      {" version=\"1\"", "<column_id>Spd 80</column_id>", EColumnExpressionType::NA, EHeightRelation::NA, ""},
      {" version=\"0\"", "<column_id></column_id>", EColumnExpressionType::NA, EHeightRelation::NA, ""},
      {" version=\"0\"", "<other>x</other>", EColumnExpressionType::NA, EHeightRelation::NA, ""},
  };
  for (const auto& c : cases) {
    const SAssociatedColumnExpressionXML read = LoadAssociated(c.attributes, c.content);
    EXPECT_EQ(read.m_eExpressionType, c.type) << c.attributes << c.content;
    EXPECT_EQ(read.m_eHeightRelation, c.relation) << c.attributes << c.content;
    // front() may be called only when there is a column, hence the test first; an expression
    // without one is compared as an empty ID.
    EXPECT_EQ(read.IsSingleColumn() ? read.m_akLimitingColumns.front().m_sColumnID : "", c.columnID);
  }
}

// IsSameSelection is looser than ==. It ignores the threshold and the sort order, and for one
// named column also the dataset and revision, so Spd 80 of D1 and of D2 are the same selection.
TEST(ColumnExpression, SelectionsAsFlagRulesKeepThem) {
  const CColumnExpression family(EColumnExpressionType::ALL_MATCHING_COLUMNS, 3, 1, EHeightRelation::HIGHER);
  CColumnExpression other = family;
  other.m_fColocationThresholdInMetres = 5.0f;
  other.m_eSortOrder = EColumnSortOrder::DATA_RECOVERY;
  EXPECT_TRUE(family.IsSameSelection(other));
  other.m_typekey.m_iSubtype = 2;
  EXPECT_FALSE(family.IsSameSelection(other));

  const CColumnExpression named(TriKey("D1", "", "Spd 80"));
  EXPECT_TRUE(named.IsSingleColumn());
  EXPECT_TRUE(named.IsSameSelection(CColumnExpression(TriKey("D2", "rev1", "Spd 80"))));
  EXPECT_FALSE(named.IsSameSelection(CColumnExpression(TriKey("D1", "", "Spd 60"))));
  CColumnExpression unnamed = named;
  unnamed.m_akLimitingColumns.push_back(TriKey("D1", "", "Spd 60"));
  // Asked both ways round, because a comparison that looked only at the first column or at one
  // side's list could pass in one direction.
  EXPECT_FALSE(named.IsSameSelection(unnamed));
  EXPECT_FALSE(unnamed.IsSameSelection(named));
}

TEST(ColumnExpression, ListsDatasetReferencesSwapAndText) {
  CColumnExpression listed({TriKey("D1", "rev2", "A"), TriKey("D1", "", "B")});
  EXPECT_EQ(listed.m_eExpressionType, EColumnExpressionType::ALL_MATCHING_COLUMNS);
  // Two keys make a list, not a single column, so the finder's tests apply to them.
  EXPECT_FALSE(listed.IsSingleColumn());
  listed.m_kColumnAnchor = TriKey("D1", "rev2", "A");
  listed.m_idLimitingDatasetID = "D1";

  std::ostringstream text;
  listed.WriteToStream(text);
  // The anchor and the limiting dataset appear because they are set, while the unset target height
  // is left out. An empty revision is printed as <current>.
  EXPECT_EQ(text.str(),
            "{ m_eExpressionType='ALL_MATCHING_COLUMNS'|m_kColumnAnchor='D1:rev2:A'|m_typekey='m_iType = 0; "
            "m_iSubtype = 0'|m_eHeightRelation='NA'|m_akLimitingColumns={ D1:rev2:A ,D1:<current>:B }"
            "m_idLimitingDatasetID='D1' }");

  // Dataset IDs and revisions are cleared everywhere, as D1:rev2:A becomes A alone, but the column
  // IDs and their order remain.
  listed.ClearDatasetReferences();
  EXPECT_EQ(listed.m_kColumnAnchor, TriKey("", "", "A"));
  EXPECT_EQ(listed.m_akLimitingColumns, (std::vector<TriKey>{TriKey("", "", "A"), TriKey("", "", "B")}));
  EXPECT_TRUE(listed.m_idLimitingDatasetID.empty());

  CColumnExpression closest;
  closest.SetClosestToHeight(80.0f, 1.0f, 3);
  std::ostringstream closestText;
  closest.WriteToStream(closestText);
  // The opposite case: the target height is printed, and the empty anchor and limiting dataset are
  // missing from the text.
  EXPECT_EQ(closestText.str(),
            "{ m_eExpressionType='ALL_MATCHING_COLUMNS'|m_fTargetHeightInMetres=80|m_typekey='m_iType = 3; "
            "m_iSubtype = 1'|m_eHeightRelation='CLOSEST'|m_akLimitingColumns={ } }");

  // The copy is needed because after the swap no other object would hold the old value to compare
  // with.
  const CColumnExpression before = closest;
  closest.Swap(listed);
  EXPECT_TRUE(listed == before);
  EXPECT_EQ(closest.m_akLimitingColumns.size(), 2u);
}

// A column ID may contain characters that mean something in a pattern, so an ID read from a file
// must be compared as plain text.
TEST(ColumnExpressionForFlagRule, ColumnIDsFromFilesAreNeverPatterns) {
  CDataset dataset;
  dataset.m_sDatasetID = "Mast";
  CDataFrame& frame = *dataset.m_pDataFrame;
  aeolyx_engine_lib::testing::SetGrid(frame, "2020-01-01T00:00", aeolyx_engine_lib::testing::kTenMinutes, 2);
  aeolyx_engine_lib::testing::AddColumn(frame, "WSaaaa", 3, 1, 80.0f);
  // Taken as a pattern, this ID would match WSaaaa and not itself; taken literally, it matches
  // only itself.
  aeolyx_engine_lib::testing::AddColumn(frame, "WS(a+)+", 3, 1, 60.0f);
  for (const char* id : {"WS(a+)+", "WS.*"}) {
    const CColumnExpressionForFlagRule read = LoadSelector(std::string("<column_id>") + id + "</column_id>");
    EXPECT_TRUE(read.m_strColumnIDPattern.empty());
    const std::vector<CDataColumn*> found = CColumnFinderDF(&frame).FindColumns(read);
    // "WS.*" would find both columns as a pattern. No column has exactly that ID, so the expected
    // list is empty.
    EXPECT_EQ(GetColumnIDs(found), std::string(id) == "WS.*" ? std::vector<std::string>{}
                                                             : std::vector<std::string>{"WS(a+)+"});
  }
}

}  // namespace
