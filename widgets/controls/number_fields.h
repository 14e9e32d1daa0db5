#pragma once
// The rule of number fields: an edit declared a number field holds a
// finite number within its allowed range (blank only where it may be), or
// its dialog does not apply (the dialog's guard, number_field_guard.h,
// disables OK and Apply and names the field and the range). The rule is
// kept on the edit itself, so that any edit of any dialog or page takes it.

#include <QString>

#include <optional>

class QLineEdit;

namespace ui {

struct SNumberFieldRule {
  QString m_strName;  // the field as its label names it
  double m_fMin = 0.0;
  double m_fMax = 0.0;
  bool m_bBlankAllowed = false;
  // A field of one coordinate reads its text by the place grammar, as a
  // latitude ('N') or a longitude ('E'); 0 for a plain number.
  char m_cCoordinate = 0;
  // The range stops below its maximum (minutes and seconds below 60).
  bool m_bBelowMax = false;
  // The degrees or the minutes of a coordinate typed in parts
  // (SetCoordinateParts) while a later part is given: the grammar takes
  // only a whole number there, and the later parts (in the field's unit)
  // count to the range. Empty and 0 otherwise.
  QString m_strWholeWhile{};  // "minutes or seconds", "seconds"
  double m_fLaterParts = 0.0;
};

// Declares the edit a number field; from then on a change of its text, or
// of its being shown or enabled, tells its window (an event of the type
// below), and the window's guard reacts.
void SetNumberField(QLineEdit& edit, const QString& strName, double fMin, double fMax, bool bBlankAllowed = false);
// Declares the edit a field of one latitude or longitude, in any form the
// place grammar allows ("-33.925", "33 55 30 S", "33:55.5 Sud"), within the
// globe; its number is the signed degrees.
void SetCoordinateField(QLineEdit& edit, const QString& strName, bool bLatitude, bool bBlankAllowed = false);
// Declares three fields, each a number field already, the degrees (a
// coordinate field), minutes and seconds of one coordinate, so that each
// takes what the place grammar takes in that part: minutes and seconds
// below 60, the degrees whole while minutes or seconds are given, the
// minutes whole while seconds are, and the whole within the globe.
void SetCoordinateParts(QLineEdit& degrees, QLineEdit& minutes, QLineEdit& seconds);
// Nothing for an edit that was never declared.
std::optional<SNumberFieldRule> GetNumberFieldRule(const QLineEdit& edit);
// Whether the declared field was ever shown (a page never opened holds no
// value the user gave).
bool WasNumberFieldShown(const QLineEdit& edit);

// The number the whole text holds (blanks around it allowed) when it is a
// finite one; nothing for "abc", "1e400", "nan" or a blank text.
std::optional<double> ReadFiniteNumber(const QString& text);
// The number the text holds as the rule reads it: a finite number, or the
// signed degrees of a coordinate field's text; nothing when it holds none.
std::optional<double> ReadRuleNumber(const QString& text, const SNumberFieldRule& rule);
bool KeepsNumberFieldRule(const QString& text, const SNumberFieldRule& rule);
// For a window that stores its numbers as they are typed: the number of a
// declared field whose text keeps its rule (not-a-number for a blank the
// rule allows), and fKept, the value in force, for a text that breaks it,
// so that such a text is never stored. An undeclared edit gives its finite
// number or not-a-number. A number shown and left untouched is the one
// shown (kept_numbers.h).
float ReadNumberFieldOr(const QLineEdit& edit, float fKept);
// "Scale must be a number from -1000000 to 1000000."; a coordinate field
// names its kind and shows forms it takes.
QString DescribeNumberFieldRule(const SNumberFieldRule& rule);

// The event a number field sends its window when the rule may have
// changed for it.
int GetNumberFieldEventType();

}  // namespace ui
