/*
 * Runs the polynomial and piecewise-linear definitions over short columns and checks the values,
 * the refusals with their status codes, the formula text and the stored records. The fixture tests
 * share one frame: new values go into column "X", the frame's cache is cleared, and the definition
 * then calculates into "Out". The text and record tests build their own definitions, and the
 * record test cuts up saved bytes by offset, so it depends on the layout of the records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using namespace testing;
using Floats = std::vector<float>;
using aeolyx_engine_lib::testing_support::M;

// The two column pointers point into m_frame and own nothing. The first is taken before the second
// column is added, so the frame has to keep its columns in place as it grows.
class FunctionKinds : public ::testing::Test {
 protected:
  FunctionKinds() {
    SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 5);
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
    m_pSource = &AddColumn(m_frame, "X", 3, 1);
    m_pOut = &AddColumn(m_frame, "Out", 0, 0);
  }
  // Replaces the whole source vector, so x needs one value for each of the five steps. A failed
  // calculation is reported but does not stop the helper, which then returns what "Out" holds at
  // that moment.
  Floats Apply(CCalculatedColumnDefinition& definition, const Floats& x) {
    m_pSource->GetValuesForWriting(TestWriteKey()) = x;
    m_frame.ClearCache(1);  // as a changer would
    definition.SetFirstSourceColumnID("X");
    EXPECT_TRUE(definition.Calculate(*m_pOut, {}));
    return m_pOut->GetValues();
  }

  CDataFrame m_frame;
  CDataColumn* m_pSource = nullptr;
  CDataColumn* m_pOut = nullptr;
};

// Each row lists points, inputs and expected values. In the step row x = 4 lies on the first
// piece, 0 + 10 * 4 / 5 = 8, while x = 7.5 lies on the piece from (5, 20) to (10, 30) and gives
// 25. In the close row 1 and 1.000005 are 0.000005 apart, so 1.000002 gives (10 + 20) / 2 = 15.
TEST_F(FunctionKinds, PiecewiseLinearPoints) {
  CCalculatedColumnDefinitionPiecewiseLinearFunction function;
  const struct {
    const char* m_sName;
    Floats m_afX, m_afY, m_afInput, m_afExpected;
  } cases[] = {
      {"held at the ends", {0, 10}, {0, 100}, {5, -3, 12, 10, 0}, {50, 0, 100, 100, 0}},
      // The later of two points at 5 starts the next piece.
      {"a step", {0, 5, 5, 10}, {0, 10, 20, 30}, {4, 5, 7.5f, 0, 10}, {8, 20, 25, 0, 30}},
      // Points closer than 0.00001 give their mean between them.
      {"too close together", {0, 1, 1.000005f, 2}, {0, 10, 20, 30}, {1.000002f, 0.5f, 1.5f, 1, 2}, {15, 5, 25, 15, 30}},
      {"given out of order", {10, 0, 5}, {30, 0, 10}, {2.5f, 7.5f, 5, 0, 10}, {5, 20, 10, 0, 30}},
  };
  for (const auto& c : cases) {
    // One definition serves every row, so each call has to replace the points of the row before.
    ASSERT_TRUE(function.SetPoints(c.m_afX, c.m_afY)) << c.m_sName;
    const Floats values = Apply(function, c.m_afInput);
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_NEAR(values[i], c.m_afExpected[i], 1e-3f) << c.m_sName << " at x = " << c.m_afInput[i];
    }
  }
  // The last row was given as x = 10, 0, 5, and the getters show it sorted by x with each y still
  // beside its own x.
  EXPECT_EQ(function.GetXValues(), (Floats{0, 5, 10}));
  EXPECT_EQ(function.GetYValues(), (Floats{0, 10, 30}));

  // Refused: unequal lists, too few or too many points; nothing changes.
  EXPECT_FALSE(function.SetPoints({0, 1}, {0}));
  EXPECT_FALSE(function.SetPoints({0}, {0}));
  EXPECT_FALSE(function.SetPoints(Floats(10001, 1.0f), Floats(10001, 1.0f)));
  // The points of the last accepted call are still there after three refusals.
  EXPECT_EQ(function.GetXValues(), (Floats{0, 5, 10}));

  std::int32_t status = 0;
  CCalculatedColumnDefinitionPiecewiseLinearFunction empty;
  // Neither a source nor points are set here, and the missing source is reported first (5). Once
  // "X" is named, the missing points show (23).
  EXPECT_FALSE(empty.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 5);
  empty.SetFirstSourceColumnID("X");
  EXPECT_FALSE(empty.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 23);
  // This definition passes because Apply has already named "X" as its source.
  EXPECT_TRUE(function.CheckInputs(m_frame, status));
}

// The coefficients stand in rising powers, so {1, 0, 1} is 1 + x^2: 0 gives 1, 2 gives 5 and -1
// gives 2. Steps 1 and 3 both hold 2, so only the flag on step 3 can make that one missing.
TEST_F(FunctionKinds, MissingAndFlaggedSourceStepsAreMissing) {
  CCalculatedColumnDefinitionPolynomialFunction polynomial;
  polynomial.m_afCoefficients = {1, 0, 1};
  m_pSource->GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(3, 3)));
  EXPECT_EQ(Apply(polynomial, {0, 2, M, 2, -1}), (Floats{1, 5, M, M, 2}));
  // Without coefficients the polynomial is 0 at the steps that have a value, but missing and
  // flagged steps stay missing.
  polynomial.m_afCoefficients.clear();
  EXPECT_EQ(Apply(polynomial, {0, 2, M, 2, -1}), (Floats{0, 0, M, M, 0}));
  // Calculate reports failure while no source is named. InitialiseForDataFrame then picks "X" from
  // the frame and not "Out".
  CCalculatedColumnDefinitionPolynomialFunction unset;
  EXPECT_FALSE(unset.Calculate(*m_pOut, {}));
  unset.InitialiseForDataFrame(m_frame);
  EXPECT_EQ(unset.GetFirstSourceColumn(m_frame), m_pSource);
}

TEST_F(FunctionKinds, ACoefficientThatIsNoNumberMakesThePolynomialInvalid) {
  CCalculatedColumnDefinitionPolynomialFunction polynomial;
  polynomial.SetFirstSourceColumnID("X");
  polynomial.m_afCoefficients = {1.0f, 2.0f};
  std::int32_t status = 0;
  EXPECT_TRUE(polynomial.CheckInputs(m_frame, status));
  // Only this coefficient changes between the two checks, so status 2 comes from the NaN and not
  // from the source.
  polynomial.m_afCoefficients[1] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(polynomial.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 2);
}

// A zero term is left out, a factor of 1 is not written, and a later negative term turns the
// joining sign into a minus. Dropping the constant of {0, 1, -2} leaves the two spaces after the
// equals sign, and they are part of the expected text. Small numbers keep four significant digits,
// so 0.000123456 becomes 0.0001235.
TEST(PolynomialText, TermsSignsAndDigits) {
  const struct {
    Floats m_afCoefficients;
    const char* m_sText;
  } cases[] = {
      {{5.294f, 1.228f, 0.923f, 0.061f}, "y = 5.294 + 1.228 x + 0.923 x ^2 + 0.061 x ^3"},
      {{0, 1, -2}, "y =  x - 2 x ^2"},
      {{-3, 1, 1}, "y =  -3 +  x +  x ^2"},
      {{0.00005f}, "y = 0"},
      {{}, "y = 0"},
      {{1234.5f}, "y = 1,234.5"},
      {{0.000123456f}, "y = 0.0001235"},
      {{0, 0, -1}, "y =  - x ^2"},
  };
  for (const auto& c : cases) {
    CCalculatedColumnDefinitionPolynomialFunction polynomial;
    polynomial.m_afCoefficients = c.m_afCoefficients;
    EXPECT_EQ(polynomial.GetFunctionText(), c.m_sText);
  }
  // A term too small for the text still counts.
  CCalculatedColumnDefinitionPolynomialFunction small;
  small.m_afCoefficients = {0.00005f};
  EXPECT_EQ(small.Evaluate(3.0f), 0.00005f);
}

TEST(FunctionRecords, PointsKeepTheirStoredOrderAndCountsAreChecked) {
  CCalculatedColumnDefinitionPiecewiseLinearFunction function;
  ASSERT_TRUE(function.SetPoints({0, 10}, {0, 100}));
  // No source is named before saving, so the loaded copy has none either and needs one before it
  // can calculate.
  std::string bytes = SaveBinary(function);
  // Swap the two stored points: a record in descending order.
  const std::size_t points = bytes.size() - 16;
  // The record ends with the points, each an x and a y of four bytes. Two points take the last 16
  // bytes, and exchanging the 8-byte halves swaps whole points.
  std::string reversed = bytes.substr(0, points) + bytes.substr(points + 8, 8) + bytes.substr(points, 8);
  CCalculatedColumnDefinitionPiecewiseLinearFunction read;
  LoadBinary(read, reversed);
  EXPECT_EQ(read.GetXValues(), (Floats{10, 0}));
  // Equality looks at the order of the points as well, although both definitions describe the same
  // line.
  EXPECT_FALSE(read.IsEqual(function, true));
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 2);
  CDataColumn& x = AddColumn(frame, "X", 3, 1);
  x.GetValuesForWriting(TestWriteKey()) = {2.5f, 20.0f};
  CDataColumn& out = AddColumn(frame, "Out", 0, 0);
  read.SetFirstSourceColumnID("X");
  // Calculation has to cope with descending points: 2.5 gives 25 and 20 is held at 100. The check
  // after it shows that the stored order is not sorted in place.
  ASSERT_TRUE(read.Calculate(out, {}));
  EXPECT_EQ(out.GetValues(), (Floats{25.0f, 100.0f}));
  EXPECT_EQ(read.GetXValues(), (Floats{10, 0}));

  // A count the bytes left cannot hold is refused before anything is made.
  const auto expectDamaged = [](auto& definition, std::string record, std::size_t countOffset) {
    const std::uint64_t huge = 1ull << 60;
    // The record is a by-value parameter, so the caller's bytes stay intact. The offset must be
    // that of an eight-byte count.
    std::memcpy(record.data() + countOffset, &huge, sizeof(huge));
    try {
      LoadBinary(definition, record);
      ADD_FAILURE() << "a false count was read";
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
    }
  };
  // The count stands directly before the first point, hence eight bytes back.
  expectDamaged(read, bytes, points - 8);
  CCalculatedColumnDefinitionPolynomialFunction polynomial;
  polynomial.m_afCoefficients = {1, 2, 3};
  CCalculatedColumnDefinitionPolynomialFunction readPolynomial;
  // Three coefficients of four bytes end this record, so its count begins 12 + 8 bytes before the
  // end.
  expectDamaged(readPolynomial, SaveBinary(polynomial), SaveBinary(polynomial).size() - 12 - 8);
}

}  // namespace
}  // namespace aeolyx_engine_lib
