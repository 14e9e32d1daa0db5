#pragma once
// Two kinds that apply a function of one variable, step by step, to a
// source column (role 2): a polynomial of any degree and a piecewise
// linear function through up to 10,000 points.

#include <string>
#include <utility>
#include <vector>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

// What both kinds share: the source, its reset and the step loop.
class CCalculatedColumnDefinitionFunctionOfColumn : public CCalculatedColumnDefinition {
 public:
  // Switches off, the source with an empty column ID; the function stays.
  void ResetToDefaults() override;
  // The first visible column of the frame becomes the source.
  void InitialiseForDataFrame(const CDataFrame& frame) override;

 protected:
  explicit CCalculatedColumnDefinitionFunctionOfColumn(std::int32_t typeCode);
  // f(x) at every step where the source passes the frame's filter; missing
  // elsewhere. False, writing nothing, without a source.
  template <typename FFunction>
  bool CalculateWith(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                     const FFunction& function) const;
};

class CCalculatedColumnDefinitionPolynomialFunction final : public CCalculatedColumnDefinitionFunctionOfColumn {
 public:
  // Kind 1400, no coefficients (f = 0).
  CCalculatedColumnDefinitionPolynomialFunction();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  // Coefficients of the same count, each within a relative 1e-4.
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // Status 2 for a coefficient that is no number: every value would be.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;

  // "y = 5.294 + 1.228 x + 0.923 x ^2": the terms above 0.0001 in
  // magnitude, "." and "," whatever the locale; "y = 0" without any.
  std::string GetFunctionText() const;
  // The sum of c_k x^k in single precision.
  float Evaluate(float x) const;

  // u16 version 0 ("CCalculatedColumnDefinitionPolynomialFunction"), the
  // base part, the coefficients (u64 count and the f32 block).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // The coefficient of x^k at index k.
  std::vector<float> m_afCoefficients;
};

class CCalculatedColumnDefinitionPiecewiseLinearFunction final : public CCalculatedColumnDefinitionFunctionOfColumn {
 public:
  static constexpr std::size_t kFewestPoints = 2;
  static constexpr std::size_t kMostPoints = 10000;

  // Kind 1300, no points.
  CCalculatedColumnDefinitionPiecewiseLinearFunction();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  // The same points, exactly, in the same order.
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // Status 5 without the source, 23 below two points.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // Held at the end values outside the points; a stored order that is not
  // ascending is used through a sorted copy.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;

  // The pairs (x[k], y[k]) in ascending order of x; false, changing
  // nothing, for lists of different lengths or outside 2 to 10,000 points.
  bool SetPoints(const std::vector<float>& x, const std::vector<float>& y);
  // In the stored order.
  std::vector<float> GetXValues() const;
  std::vector<float> GetYValues() const;
  const std::vector<std::pair<float, float>>& GetPoints() const { return m_aPoints; }

  // u16 version 0 ("CCalculatedColumnDefinitionPiecewiseLinearFunction"),
  // the base part, the point count (u64), then x and y (f32) of each
  // point. Loading keeps the stored order.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 private:
  std::vector<std::pair<float, float>> m_aPoints;
};

// Enters the polynomial and piecewise linear functions in the
// calculated-column registry.
void RegisterFunctionDefinitions();

}  // namespace aeolyx_engine_lib
