#pragma once
#include <QMainWindow>

class QLabel;

namespace ssq {

// The main window: menus, issue lists, the result grid and the status bar.
class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  // Writes one of the status bar's two panels (1 or 2).
  void SetStatusText(int panel, const QString& text);
  QString statusText(int panel) const;

 private:
  QLabel* panel1_;
  QLabel* panel2_;
};

}  // namespace ssq
