/*
 * Builds the window that compares typed numbers with the stored draws: an input row with a line
 * edit and a start button, above three side-by-side result frames for six, five and four matches.
 * The button clears the lists, disables itself and calls CompareWithHistory, which runs its
 * callback between draws to pump events and to learn whether to go on. The RunGuard member tracks
 * whether a comparison is running and whether the window was closed. closeEvent marks the close,
 * which the callback then reports as a stop. A finished comparison fills the lists, and each count
 * label shows its list's item count.
 */
#include "ui/history_comparator_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/desktop/desktop.h"
#include "stats/history_comparator.h"
#include "ui/action_guard.h"

namespace ssq {

namespace {
// A result frame: the list, then its count line.
QListWidget* resultFrame(QHBoxLayout* row, QWidget* parent, const QString& caption,
                         const QString& countCaption, QLabel*& count) {
  // The count label comes back through the reference parameter so the caller can keep it in its
  // own member. The list gets stretch 1 so it takes the height and the count line stays at its
  // natural size.
  auto* frame = new QGroupBox(caption, parent);
  auto* col = new QVBoxLayout(frame);
  auto* list = new QListWidget(frame);
  col->addWidget(list, 1);
  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel(countCaption, frame));
  count = new QLabel(frame);
  line->addWidget(count);
  line->addStretch(1);
  col->addLayout(line);
  row->addWidget(frame);
  return list;
}

void fill(QListWidget* list, const std::vector<std::string>& items) {
  for (const auto& item : items) list->addItem(QString::fromStdString(item));
}
}  // namespace

frmLSBJ::frmLSBJ(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral(" 历史号码比较器--比较一下你选择的号码是否已经中过奖"));
  auto* outer = new QVBoxLayout(this);
  Frame1 = new QGroupBox(QStringLiteral("输入要对比的号码，与历史开奖数据进行对比"), this);
  auto* input = new QHBoxLayout(Frame1);
  input->addWidget(new QLabel(QStringLiteral("请输入你要进行对比的号码(空格或逗号分开)："), Frame1));
  TxtHM = new QLineEdit(Frame1);
  input->addWidget(TxtHM, 1);
  Command1 = new QPushButton(QStringLiteral("开始比较"), Frame1);
  input->addWidget(Command1);
  outer->addWidget(Frame1);
  auto* results = new QHBoxLayout;
  L6Hong = resultFrame(results, this, QStringLiteral("中六个红球比较结果"),
                       QStringLiteral("6红出现的次数为："), LabHong6);
  L5Hong = resultFrame(results, this, QStringLiteral("中五个红球比较结果"),
                       QStringLiteral("5红出现的次数为："), LabHong5);
  L4Hong = resultFrame(results, this, QStringLiteral("中四个红球比较结果"),
                       QStringLiteral("4红出现的次数为："), LabHong4);
  outer->addLayout(results, 1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmLSBJ::Command1_Click);
  resize(820, 520);
}

void frmLSBJ::Command1_Click() {
  // A second click while a comparison is pumping events returns at once, so runs never nest.
  if (run_.running()) return;
  L4Hong->clear();
  L5Hong->clear();
  L6Hong->clear();
  // Events run between draws: the button waits, and closing the window ends the comparison.
  RunGuard::Scope scope(run_);
  Command1->setEnabled(false);
  // idle re-enables the button; below, idle.now() runs that as soon as the comparison has returned
  // with the window still open.
  RunRestore idle(this, [this] { Command1->setEnabled(true); });
  // The callback returns false once the window is closed, and that is how the comparison learns to
  // stop between draws.
  const HistoryComparison r = CompareWithHistory(TxtHM->text().toStdString(), [this] {
    desktop().processEvents();
    return !run_.closed();
  });
  // After a close no widget is touched.
  if (run_.closed()) return;
  idle.now();
  // An unfinished comparison leaves the cleared lists empty and the count labels still showing the
  // previous run's numbers.
  if (!r.done) return;
  fill(L6Hong, r.six);
  fill(L5Hong, r.five);
  fill(L4Hong, r.four);
  // The counts are read back from the lists, so they equal the items just added; for example,
  // three four-match draws show "3".
  LabHong4->setText(QString::number(L4Hong->count()));
  LabHong5->setText(QString::number(L5Hong->count()));
  LabHong6->setText(QString::number(L6Hong->count()));
}

void frmLSBJ::closeEvent(QCloseEvent* event) {
  // Marks the guard closed, so a running comparison's callback returns false at its next draw.
  run_.windowClosing();
  QWidget::closeEvent(event);
}

}  // namespace ssq
