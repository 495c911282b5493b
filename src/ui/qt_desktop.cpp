/*
 * Implements the program's Desktop interface on Qt widgets. Message boxes map the program's button
 * sets to Qt standard buttons with Chinese texts and return the program's result. File dialogs are
 * Qt's own with a converted filter string and ShowFileListInChinese applied. Documents open
 * through the desktop's URL handler, programs start detached, and stop requests are answered by
 * the update progress window.
 */
#include "ui/qt_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include "ui/update_progress_window.h"

namespace ssq {

namespace {

// UTF-8 std::string to QString; every string passed in goes through it.
QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// "Excel (*.xls)|*.xls|All|*.*" becomes "Excel (*.xls) (*.xls);;All (*.*)".
QString qtFilter(const std::string& filter) {
  QStringList parts = q(filter).split('|');
  QStringList out;
  // Pairs of label and pattern; a trailing label without a pattern is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    // Several patterns are joined by ';' in the program's form and by spaces in Qt's:
    // "Text|*.txt;*.csv" gives "Text (*.txt *.csv)".
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out.join(";;");
}

QMessageBox::StandardButton qtButton(MsgResult r) {
  switch (r) {
    case MsgResult::Ok:
      return QMessageBox::Ok;
    case MsgResult::Cancel:
      return QMessageBox::Cancel;
    case MsgResult::Yes:
      return QMessageBox::Yes;
    case MsgResult::No:
      return QMessageBox::No;
  }
  // Only for a value outside the enum.
  return QMessageBox::NoButton;
}

// The buttons of a box, with the texts the program gives them; the last is the one that changes nothing.
std::vector<std::pair<MsgResult, const char*>> boxButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return {{MsgResult::Ok, "确定"}};
    case MsgButtons::OkCancel:
      return {{MsgResult::Ok, "确定"}, {MsgResult::Cancel, "取消"}};
    case MsgButtons::YesNo:
      return {{MsgResult::Yes, "是"}, {MsgResult::No, "否"}};
    case MsgButtons::YesNoCancel:
      // Falls to the return below, which also serves any value outside the enum.
      break;
  }
  return {{MsgResult::Yes, "是"}, {MsgResult::No, "否"}, {MsgResult::Cancel, "取消"}};
}

}  // namespace

MsgResult QtDesktop::messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                MsgButtons buttons) {
  QMessageBox box;
  // An empty title falls back to the program's name.
  box.setWindowTitle(title.empty() ? q(kProgramName) : q(title));
  box.setText(q(BoxDisplayText(text)));
  switch (icon) {
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  // Each button answers for itself; Escape and the close button give the answer that changes nothing.
  const auto answers = boxButtons(buttons);
  // The last button of each set is the one that changes nothing (Ok alone for MsgButtons::Ok).
  const MsgResult onEscape = answers.back().first;
  QMessageBox::StandardButtons standard;
  for (const auto& [result, label] : answers) standard |= qtButton(result);
  box.setStandardButtons(standard);
  // The buttons exist only after setStandardButtons, so their texts are set afterwards.
  for (const auto& [result, label] : answers) box.button(qtButton(result))->setText(q(label));
  box.setEscapeButton(qtButton(onEscape));
  box.exec();
  // Escape or the close button leave no matching clicked button, so the loop falls through to
  // onEscape.
  for (const auto& [result, label] : answers)
    if (box.clickedButton() == box.button(qtButton(result))) return result;
  return onEscape;
}

void QtDesktop::setClipboardText(const std::string& text) {
  // Cleared first, so the clipboard is left holding only the new text.
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(q(text));
}

std::string QtDesktop::clipboardText() {
  return QApplication::clipboard()->text().toStdString();
}

std::string QtDesktop::fileDialog(bool save, const std::string& title, const std::string& filter,
                                  const std::string& initialFolder) {
  // Surrounding spaces are trimmed from the start folder.
  const QString folder = q(initialFolder).trimmed();
  const QString caption = !title.empty() ? q(title)
                          : save         ? QStringLiteral("另存为")
                                         : QStringLiteral("打开");
  // Qt's own dialog, not the desktop's, so that it reads Chinese.
  QFileDialog dialog(nullptr, caption, folder, qtFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The program completes the name and then asks itself (ConfirmReplace).
  if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  ShowFileListInChinese(dialog);
  // Cancel gives an empty string.
  if (dialog.exec() != QDialog::Accepted) return {};
  // First chosen file, or empty when none was chosen.
  return dialog.selectedFiles().value(0).toStdString();
}

bool QtDesktop::openDocument(const std::string& pathOrUrl) {
  QString s = q(pathOrUrl);
  // Anything containing "://" is taken as a URL; everything else as a local path.
  QUrl url = s.contains("://") ? QUrl(s) : QUrl::fromLocalFile(s);
  return QDesktopServices::openUrl(url);
}

bool QtDesktop::startProgram(const std::string& path, const std::string& parameters) {
  QProcess process;
  process.setProgram(q(path));
  // The program starts in its own folder.
  process.setWorkingDirectory(QFileInfo(q(path)).absolutePath());
#ifdef Q_OS_WIN
  process.setNativeArguments(q(parameters));  // the command line exactly as written
#else
  // Arguments are the words between spaces; empty words are dropped.
  process.setArguments(q(parameters).split(' ', Qt::SkipEmptyParts));
#endif
  // True only when the process could be started; it is not waited for.
  return process.startDetached();
}

void QtDesktop::processEvents() {
  QApplication::processEvents();
}

bool QtDesktop::stopRequested() {
  return UpdateStopRequested();
}

}  // namespace ssq
