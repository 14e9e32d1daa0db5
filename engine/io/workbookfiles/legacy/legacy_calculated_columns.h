#pragma once
// The calculated-column definitions of older workbooks: plain records, one
// class per older kind, each reading itself after the common base part.
// Column numbers are positions in the older dataset's column list; values
// kept as `std::uint32_t` are the raw 4 bytes, which the conversion takes
// as a float or an integer.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace LegacyFileOpen {

class CLegacyArchive;

class CCalculatedColumnDefinition {
 public:
  virtual ~CCalculatedColumnDefinition() = default;
  virtual void Read(CLegacyArchive& ar) = 0;
  // The base part: schema 0, the type code repeated, the base switch.
  void ReadBase(CLegacyArchive& ar);

  std::int32_t m_iTypeCode = 900;
  std::uint8_t m_bBase = 0;

 protected:
  // ReadBase, then the class's own schema, checked against its newest.
  std::int32_t ReadBaseAndSchema(CLegacyArchive& ar, std::int32_t newest, const char* key);
};

class CCalculatedColumnDefinitionCombineColumns : public CCalculatedColumnDefinition {
 public:
  CCalculatedColumnDefinitionCombineColumns() { m_iTypeCode = 100; }
  void Read(CLegacyArchive& ar) override;
  std::uint8_t m_bSpecificColumns = 1;
  std::vector<std::int32_t> m_aiColumns;
  std::int32_t m_iMeasurementType = -1;  // of the type expression
  std::int32_t m_iSubtype = 0;
};

class CCalculatedColumnDefinitionDateTime : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iOption = 0;
};

class CCalculatedColumnDefinitionAirDensity : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iMode = 0;
  std::int32_t m_iValue = 0;
  std::uint8_t m_bFirst = 0;   // from schema 1
  std::uint8_t m_bSecond = 0;
  std::int32_t m_iThirdValue = 0;
  std::array<std::uint8_t, 3> m_abFurther{};  // from schema 2
};

class CCalculatedColumnDefinitionDisplacementHeight : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
};

class CCalculatedColumnDefinitionWPD : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iSpeedColumn = 0;
  std::int32_t m_iAirDensityColumn = 0;
};

class CCalculatedColumnDefinitionTI : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iSpeedColumn = 0;
  std::int32_t m_iSpeedSDColumn = 0;
  std::uint8_t m_bOption = 0;  // from schema 1
};

class CCalculatedColumnDefinitionShearSpeed : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::uint8_t m_bOption = 0;
  std::vector<std::int32_t> m_aiColumns;
  std::int32_t m_iOption = 0;  // from schema 1
};

class CCalculatedColumnDefinitionShearSpeedSD : public CCalculatedColumnDefinitionShearSpeed {};

class CCalculatedColumnDefinitionShearDirection : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::uint8_t m_bOption = 0;  // from schema 1
  std::vector<std::int32_t> m_aiColumns;
};

class CCalculatedColumnDefinitionShearTemperature : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::uint8_t m_bOption = 0;  // from schema 1
  std::vector<std::int32_t> m_aiColumns;
};

class CCalculatedColumnDefinitionDAWS : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iSpeedColumn = 0;
  // From schema 1; before it, the standard density.
  std::uint32_t m_uReferenceAirDensity = std::bit_cast<std::uint32_t>(1.225F);
};

class CCalculatedColumnDefinitionMovingAverage : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iSourceColumn = 0;
  std::array<std::uint32_t, 4> m_auParameters{};
};

class CCalculatedColumnDefinitionAccumulation : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iSourceColumn = 0;
  std::uint32_t m_uMode = 0;
  std::uint32_t m_uFirst = 0;
  // The scale factor, from schema 1; before it, 1.
  std::uint32_t m_uSecond = std::bit_cast<std::uint32_t>(1.0F);
};

class CCalculatedColumnDefinitionPolynomialFunction : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iSourceColumn = 0;
  std::vector<std::uint32_t> m_auCoefficients;
};

class CCalculatedColumnDefinitionPiecewiseLinearFunction : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iSourceColumn = 0;
  std::vector<std::uint32_t> m_auX;
  std::vector<std::uint32_t> m_auY;
};

// The type code alone says which variable.
class CCalculatedColumnDefinitionSolarVariables : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
};

class CCalculatedColumnDefinitionREWS : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::array<std::uint32_t, 2> m_auFirst{};
  std::uint32_t m_uThird = 0;  // schema 0 only
  std::uint32_t m_uFourth = 0;
  std::vector<std::uint32_t> m_auList;
};

class CCalculatedColumnDefinitionCombineByBoomOrientation : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iFirstSensorColumn = -1;
  std::int32_t m_iSecondSensorColumn = -1;
  float m_fBoomAngle = 0.0F;
  std::int32_t m_iDirectionColumn = 0;
};

class CCalculatedColumnDefinitionReconstructAndAverage : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iFirstSensorColumn = 0;
  std::int32_t m_iSecondSensorColumn = 0;
  std::int32_t m_iDirectionColumn = 0;
  std::array<std::uint32_t, 3> m_auParameters{};
};

class CCalculatedColumnDefinitionReconstructAndAverageSD : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iFirstSensorColumn = 0;
  std::int32_t m_iSecondSensorColumn = 0;
};

class CCalculatedColumnDefinitionSpeedRatio : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iNumeratorColumn = 0;
  std::int32_t m_iDenominatorColumn = 0;
};

class CCalculatedColumnDefinitionInflowAngle : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iHorizontalSpeedColumn = 0;
  std::int32_t m_iVerticalSpeedColumn = 0;
};

class CCalculatedColumnDefinitionDewpoint : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iTemperatureColumn = 0;
};

class CCalculatedColumnDefinitionFirstDifference : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iSourceColumn = 0;
};

class CCalculatedColumnDefinitionEWAirDensity : public CCalculatedColumnDefinition {
 public:
  void Read(CLegacyArchive& ar) override;
  std::int32_t m_iSpeedColumn = 0;
};

// A column's definition holder: schema 0, whether a definition follows,
// and then its type code and the definition of that kind.
struct SLegacyBabySitterCC {
  // Leaves `definition` as it was when the holder has none.
  static void Read(CLegacyArchive& ar, std::shared_ptr<CCalculatedColumnDefinition>& definition);
};

}  // namespace LegacyFileOpen
