#pragma once
// Reading the typed numbers of a plot settings page: a field that does not
// hold a number is reported, gets the focus, and fails the page's save so
// that nothing of the page is written.

#include <optional>

class QLineEdit;

namespace plotting {

// The whole number in the field, or none after telling the user
// "Enter an integer." and putting the focus there.
std::optional<int> ReadIntField(QLineEdit& edit);

}  // namespace plotting
