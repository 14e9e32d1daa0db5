#pragma once
// A number an edit shows rounded (six significant digits, say) is read
// back whole while the edit still shows the text written with it, so a
// setting the user leaves keeps every digit it had; the user's first edit
// drops it, even one that types the same text. The number is kept on the
// edit itself, so that any edit of any dialog or page takes it.

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace ui {

// Writes the text into the edit and keeps fValue as the number it shows.
void ShowKeptNumber(QLineEdit& edit, const QString& text, double fValue);
// Writes fValue with six significant digits and keeps it.
void ShowKeptNumber(QLineEdit& edit, double fValue);
// Keeps fValue as the number the edit's present text shows.
void KeepEditNumber(QLineEdit& edit, double fValue);
// The number kept while the edit shows the text it was kept with;
// nothing once the text is another or the user has edited it.
std::optional<double> GetKeptEditNumber(const QLineEdit& edit);
// The kept number, else the edit's text as read reads it.
double ReadKeptNumberOr(const QLineEdit& edit, const std::function<double(const QString&)>& read);
// The kept number, else the text typed: text that is no number reads as
// not-a-number, for the settings' validation to judge.
float ReadNumberOrNaN(const QLineEdit& edit);

}  // namespace ui
