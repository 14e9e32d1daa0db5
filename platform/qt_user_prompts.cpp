#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStringList>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/file_filter.h"
#include "platform/user_prompts.h"

namespace platform {

namespace {

QStringList NameFilters(const std::string& filter) {
  QStringList list;
  for (const std::string& nameFilter : ToQtNameFilters(filter)) {
    list << QString::fromStdString(nameFilter);
  }
  return list;
}

// Qt's own dialog sizes its detail columns by sample values ("128.88 GB",
// a short date), which cut headings such as "Date Modified": each column
// gets at least the width its heading needs in the dialog's font.
void FitColumnsToHeadings(const QFileDialog& dialog) {
  for (const QTreeView* pView : dialog.findChildren<QTreeView*>()) {
    QHeaderView& header = *pView->header();
    for (int nSection = 0; nSection < header.count(); ++nSection) {
      header.resizeSection(nSection, std::max(header.sectionSize(nSection), header.sectionSizeHint(nSection)));
    }
  }
}

// Qt's own dialog, not the desktop's.
void UseOwnDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  FitColumnsToHeadings(dialog);
}

// A name typed without extension takes the chosen file type's ("*.htm"),
// not the request's default when another type is chosen; a type of no
// single extension ("*.*") goes back to the default. The proposed name's
// extension follows the chosen type too. The dialog hides the patterns,
// so the choice it reports is the type's description.
void FollowChosenFileType(QFileDialog& dialog, const SFileDialogRequest& request) {
  QStringList descriptions;
  for (const SFileFilter& filter : ParseFileFilter(request.strFilter)) {
    descriptions << QString::fromStdString(filter.strDescription);
  }
  const QStringList filters = dialog.nameFilters();
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, request, descriptions, filters](
                                                                        const QString& chosen) {
    const qsizetype index = descriptions.contains(chosen) ? descriptions.indexOf(chosen) : filters.indexOf(chosen);
    if (index < 0) {
      return;
    }
    const QString extension = QString::fromStdString(
        GetFileTypeExtension(request.strFilter, static_cast<int>(index), request.strDefaultExtension));
    dialog.setDefaultSuffix(extension);
    auto* pName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (pName == nullptr || extension.isEmpty() || dialog.acceptMode() != QFileDialog::AcceptSave) {
      return;
    }
    // Qt's own renaming takes the case-free pattern for the extension.
    const QString name = pName->text();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
      pName->setText(name.left(dot + 1) + extension);
    }
  });
}

// A proposed name's extension picks the file type it belongs to (the type
// the caller remembers from the last save), so that the type shown and a
// name typed without extension agree with it.
void SelectTypeOfExtension(QFileDialog& dialog, const SFileDialogRequest& request, const QString& extension) {
  const QStringList filters = dialog.nameFilters();
  const std::vector<SFileFilter> types = ParseFileFilter(request.strFilter);
  for (int n = 0; n < static_cast<int>(types.size()) && n < filters.size() && !extension.isEmpty(); ++n) {
    const QString typeExtension = QString::fromStdString(GetFileTypeExtension(request.strFilter, n, {}));
    if (typeExtension.compare(extension, Qt::CaseInsensitive) == 0) {
      dialog.selectNameFilter(filters[n]);
      dialog.setDefaultSuffix(typeExtension);
      return;
    }
  }
}

// The same dialog on every desktop: Qt's own, which honours the case-free
// patterns and shows only the descriptions.
void Prepare(QFileDialog& dialog, const SFileDialogRequest& request) {
  UseOwnDialog(dialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowTitle(QString::fromStdString(request.strTitle));
  const QStringList filters = NameFilters(request.strFilter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
  }
  if (!request.strDefaultExtension.empty()) {
    dialog.setDefaultSuffix(QString::fromStdString(request.strDefaultExtension));
    FollowChosenFileType(dialog, request);
  }
  if (!request.strInitialPath.empty()) {
    const QFileInfo initial(QString::fromStdString(request.strInitialPath));
    if (initial.isDir()) {
      dialog.setDirectory(initial.absoluteFilePath());
    } else {
      dialog.setDirectory(initial.absolutePath());
      dialog.selectFile(initial.fileName());
      SelectTypeOfExtension(dialog, request, initial.suffix());
    }
  }
}

QMessageBox::StandardButtons Buttons(EMessageBoxButtons eButtons) {
  switch (eButtons) {
    case EMessageBoxButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case EMessageBoxButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case EMessageBoxButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case EMessageBoxButtons::Ok:
      break;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon Icon(EMessageBoxIcon eIcon) {
  switch (eIcon) {
    case EMessageBoxIcon::Information:
      return QMessageBox::Information;
    case EMessageBoxIcon::Warning:
      return QMessageBox::Warning;
    case EMessageBoxIcon::Error:
      return QMessageBox::Critical;
    case EMessageBoxIcon::Question:
      return QMessageBox::Question;
    case EMessageBoxIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

class CQtUserPrompts final : public IUserPrompts {
 public:
  std::vector<std::string> ChooseFilesToOpen(const SFileDialogRequest& request, bool bMultiple) override {
    QFileDialog dialog(request.pParent);
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(bMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    std::vector<std::string> paths;
    if (dialog.exec() == QDialog::Accepted) {
      for (const QString& path : dialog.selectedFiles()) {
        paths.push_back(path.toStdString());
      }
    }
    return paths;
  }

  std::optional<std::string> ChooseFileToSave(const SFileDialogRequest& request) override {
    QFileDialog dialog(request.pParent);
    Prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
  }

  EPromptAnswer ShowMessageBox(const SMessageBoxRequest& request) override {
    const QString caption =
        request.strCaption.empty() ? QApplication::applicationName() : QString::fromStdString(request.strCaption);
    QMessageBox box(Icon(request.eIcon), caption, QString::fromStdString(request.strText), Buttons(request.eButtons),
                    request.pParent);
    switch (box.exec()) {
      case QMessageBox::Ok:
        return EPromptAnswer::Ok;
      case QMessageBox::Yes:
        return EPromptAnswer::Yes;
      case QMessageBox::No:
        return EPromptAnswer::No;
      default:
        // Closing the box answers as its escape button does.
        return request.eButtons == EMessageBoxButtons::Ok     ? EPromptAnswer::Ok
               : request.eButtons == EMessageBoxButtons::YesNo ? EPromptAnswer::No
                                                                : EPromptAnswer::Cancel;
    }
  }

  std::optional<std::uint32_t> ChooseColor(QWidget* pParent, std::uint32_t initial,
                                           CustomColors& customColors) override {
    const auto toQColor = [](std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    const auto toColorRef = [](const QColor& c) {
      return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
    };
    // Qt keeps one set of custom colours for the process: it is loaded
    // with the caller's and read back after the choice.
    for (int n = 0; n < static_cast<int>(customColors.size()); ++n) {
      QColorDialog::setCustomColor(n, toQColor(customColors[static_cast<std::size_t>(n)]));
    }
    QColorDialog dialog(toQColor(initial), pParent);
    if (dialog.exec() != QDialog::Accepted) {
      return std::nullopt;
    }
    for (int n = 0; n < static_cast<int>(customColors.size()); ++n) {
      customColors[static_cast<std::size_t>(n)] = toColorRef(QColorDialog::customColor(n));
    }
    return toColorRef(dialog.selectedColor());
  }

  bool ShowPrintSetup(QWidget* pParent) override {
    // One printer for the prompts' life, so the settings chosen hold for
    // later printing.
    if (m_pPrinter == nullptr) {
      m_pPrinter = std::make_unique<QPrinter>();
    }
    QPageSetupDialog dialog(m_pPrinter.get(), pParent);
    return dialog.exec() == QDialog::Accepted;
  }

  bool RunModalDialog(QDialog& dialog) override { return dialog.exec() == QDialog::Accepted; }

  std::optional<std::string> ChooseFolder(QWidget* pParent, const std::string& strTitle,
                                          const std::string& strInitialFolder) override {
    QFileDialog dialog(pParent);
    UseOwnDialog(dialog);
    dialog.setWindowTitle(QString::fromStdString(strTitle));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!strInitialFolder.empty()) {
      dialog.setDirectory(QString::fromStdString(strInitialFolder));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
  }

  // The desktop's handler of file addresses is its file manager.
  bool OpenFolder(const std::string& strFolder) override {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(strFolder)));
  }

 private:
  std::unique_ptr<QPrinter> m_pPrinter;
};

}  // namespace

std::unique_ptr<IUserPrompts> CreateQtUserPrompts() { return std::make_unique<CQtUserPrompts>(); }

}  // namespace platform
