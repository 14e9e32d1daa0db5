#pragma once
// The dialogs' side of the number-field rule (widgets/controls/
// number_fields.h): while a number field of the dialog that the user can
// change breaks its rule, the buttons that apply (OK, Apply) stay disabled,
// their tooltip and the field's naming the field and its range. The
// dialog's own state of a button, as its last setEnabled left it, comes
// back once every field keeps its rule. Every CSmartDialog is guarded;
// another dialog may be guarded by the call below.

#include <vector>

class QAbstractButton;
class QDialog;
class QLineEdit;
class QWidget;

namespace ui {

// Guards the dialog for as long as it lives (once is enough; a second call
// does nothing).
void EnforceNumberFields(QDialog& dialog);
// For a dialog whose pages store each number as it is typed (nothing to
// cancel; a text that breaks its field's rule is never stored): the guard,
// and besides the notice of NumberFieldsKeepTheirRules under the first
// broken field, so that the user sees at once why nothing changed.
void ExplainNumberFieldsAsTyped(QDialog& dialog);
// The declared number fields of the window that the user can change and
// that break their rule, in the order of the window's children. A field
// counts when it is enabled and neither it nor a container up to the
// window is hidden, but for the pages of a property sheet that the user
// has opened, whose values apply on OK while another page is shown.
std::vector<QLineEdit*> FindBrokenNumberFields(const QWidget& window);
// For a window that applies its numbers as they are typed (an analysis
// pane): true when every number field it shows keeps its rule; otherwise
// false, and a notice under the first broken field names it and its
// range, so that the caller applies nothing and the user sees why. The
// notice goes once every field keeps its rule.
bool NumberFieldsKeepTheirRules(QWidget& window);
// The buttons of the dialog that apply its values: those numbered IDOK,
// those of a button box in the accept or apply role, and those reading
// "OK" or "Apply".
std::vector<QAbstractButton*> GetApplyingButtons(const QDialog& dialog);

}  // namespace ui
