#include "ui/main_window.h"

#include <QLabel>
#include <QStatusBar>

#include "data/draw_state.h"

namespace ssq {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Kavmora ") + KAVMORA_VERSION);
  setAttribute(Qt::WA_DeleteOnClose);
  panel1_ = new QLabel(this);
  panel2_ = new QLabel(this);
  statusBar()->addWidget(panel1_);
  statusBar()->addWidget(panel2_, 1);
  SetStatusText(1, QStringLiteral("最新:") + QString::fromStdString(MaxKjqh));
  resize(1000, 700);
}

void frmMain::SetStatusText(int panel, const QString& text) { (panel == 1 ? panel1_ : panel2_)->setText(text); }

QString frmMain::statusText(int panel) const { return (panel == 1 ? panel1_ : panel2_)->text(); }

}  // namespace ssq
