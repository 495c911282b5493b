#include "ui/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace ssq {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// "Excel (*.xls)|*.xls|All|*.*" becomes "Excel (*.xls) (*.xls);;All (*.*)".
QString qtFilter(const std::string& filter) {
  QStringList parts = q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out.join(";;");
}

}  // namespace

MsgResult QtDesktop::messageBox(const std::string& text, const std::string& title, MsgIcon icon,
                                MsgButtons buttons) {
  QMessageBox box;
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
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return MsgResult::Cancel;
    case QMessageBox::Yes:
      return MsgResult::Yes;
    case QMessageBox::No:
      return MsgResult::No;
    default:
      return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Cancel;
  }
}

void QtDesktop::setClipboardText(const std::string& text) {
  QApplication::clipboard()->clear();
  QApplication::clipboard()->setText(q(text));
}

std::string QtDesktop::clipboardText() {
  return QApplication::clipboard()->text().toStdString();
}

std::string QtDesktop::fileDialog(bool save, const std::string& title, const std::string& filter,
                                  const std::string& initialFolder) {
  QString folder = q(initialFolder).trimmed();
  QString path = save ? QFileDialog::getSaveFileName(nullptr, q(title), folder, qtFilter(filter))
                      : QFileDialog::getOpenFileName(nullptr, q(title), folder, qtFilter(filter));
  return path.toStdString();
}

bool QtDesktop::openDocument(const std::string& pathOrUrl) {
  QString s = q(pathOrUrl);
  QUrl url = s.contains("://") ? QUrl(s) : QUrl::fromLocalFile(s);
  return QDesktopServices::openUrl(url);
}

bool QtDesktop::startProgram(const std::string& path, const std::string& parameters) {
  QProcess process;
  process.setProgram(q(path));
  process.setWorkingDirectory(QFileInfo(q(path)).absolutePath());
#ifdef Q_OS_WIN
  process.setNativeArguments(q(parameters));  // the command line exactly as written
#else
  process.setArguments(q(parameters).split(' ', Qt::SkipEmptyParts));
#endif
  return process.startDetached();
}

void QtDesktop::processEvents() {
  QApplication::processEvents();
}

}  // namespace ssq
