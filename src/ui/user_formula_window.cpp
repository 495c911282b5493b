#include "ui/user_formula_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "data/draw_state.h"
#include "formulas/user_formula_backtest.h"
#include "formulas/user_formula_store.h"
#include "platform/desktop/desktop.h"
#include "platform/settings/settings.h"
#include "platform/text/number_range.h"
#include "platform/text/typed_text.h"
#include "platform/text/vb.h"
#include "ui/action_guard.h"
#include "ui/window_registry.h"

namespace ssq {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

std::string s(const QString& t) {
  return t.toStdString();
}

// A hit count as typed, read through TypedDecimal.
std::string typedHits(const QLineEdit* box) {
  return TypedDecimal(s(box->text()));
}

// A trimmed issue text of seven characters read as the 32-bit number the back-test takes.
bool ReadIssue(const std::string& text, long long& issue) {
  return IsNumeric(text) && CharCount(text) == 7 && FitsCLng(Val(text), issue);
}

}  // namespace

ZDY_XDM::ZDY_XDM(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral(" 自助式寻找胆码"));

  Frame1 = new QGroupBox(QStringLiteral("自定义公式"), this);
  Text1 = new QPlainTextEdit(Frame1);
  Text1->setFixedHeight(89);
  Label1 = new QLabel(QStringLiteral("命中>=:"), Frame1);
  TxtMzs = new QLineEdit(QStringLiteral("1"), Frame1);
  Label2 = new QLabel(QStringLiteral("<="), Frame1);
  TxtMze = new QLineEdit(QStringLiteral("6"), Frame1);
  Label3 = new QLabel(QStringLiteral("期号>=:"), Frame1);
  txtSdate = new QLineEdit(Frame1);
  Label4 = new QLabel(QStringLiteral("<="), Frame1);
  txtEdate = new QLineEdit(Frame1);
  optDW = new QRadioButton(QStringLiteral("尾数"), Frame1);
  optRed = new QRadioButton(QStringLiteral("红球"), Frame1);
  optBLUE = new QRadioButton(QStringLiteral("蓝球"), Frame1);
  optRed->setChecked(true);
  Command1 = new QPushButton(QStringLiteral("增加公式"), Frame1);
  Command2 = new QPushButton(QStringLiteral("删除公式"), Frame1);
  Command3 = new QPushButton(QStringLiteral("替换公式"), Frame1);
  Command6 = new QPushButton(QStringLiteral("保存公式"), Frame1);
  Command5 = new QPushButton(QStringLiteral("调入公式"), Frame1);
  Command4 = new QPushButton(QStringLiteral("统计(&A)"), Frame1);
  List1 = new QListWidget(Frame1);

  auto* left = new QVBoxLayout(Frame1);
  left->addWidget(Text1);
  auto* ranges = new QGridLayout;
  ranges->addWidget(Label1, 0, 0);
  ranges->addWidget(TxtMzs, 0, 1);
  ranges->addWidget(Label2, 0, 2);
  ranges->addWidget(TxtMze, 0, 3);
  ranges->addWidget(Label3, 1, 0);
  ranges->addWidget(txtSdate, 1, 1);
  ranges->addWidget(Label4, 1, 2);
  ranges->addWidget(txtEdate, 1, 3);
  left->addLayout(ranges);
  auto row = [left](std::initializer_list<QWidget*> widgets) {
    auto* h = new QHBoxLayout;
    for (QWidget* w : widgets) h->addWidget(w);
    left->addLayout(h);
  };
  row({optDW, optRed, optBLUE});
  row({Command1, Command2, Command3});
  row({Command6, Command5, Command4});
  left->addWidget(List1, 1);
  Frame1->setFixedWidth(241);

  Frame2 = new QGroupBox(QStringLiteral("历史过关"), this);
  List2 = new QTextEdit(Frame2);
  List2->setAcceptRichText(false);
  auto* right = new QVBoxLayout(Frame2);
  right->addWidget(List2);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(Frame1);
  layout->addWidget(Frame2, 1);
  resize(760, 520);

  ConnectAction(Command1, &QPushButton::clicked, this, &ZDY_XDM::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &ZDY_XDM::Command2_Click);
  ConnectAction(Command3, &QPushButton::clicked, this, &ZDY_XDM::Command3_Click);
  ConnectAction(Command4, &QPushButton::clicked, this, &ZDY_XDM::Command4_Click);
  ConnectAction(Command5, &QPushButton::clicked, this, &ZDY_XDM::Command5_Click);
  ConnectAction(Command6, &QPushButton::clicked, this, &ZDY_XDM::Command6_Click);
  ConnectAction(List1, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { Text1->setPlainText(item->text()); });
  Text1->installEventFilter(this);
  List1->installEventFilter(this);

  // Load: the year of the newest stored issue, the stored formulas, the help text. The newest issue is
  // read as stored now (another copy of the program may have stored draws since start-up); a database
  // fault met by both reads is told once.
  TipsOnce once;
  std::string newest = MaxKjqh;
  int draws = 0;
  ReadStoredDrawState(newest, draws);
  txtSdate->setText(q(LeftChars(newest, 4) + "001"));
  txtEdate->setText(q(newest));
  ReadZDYgsDb(listed_);
  setFormulas(listed_);
  std::string help =
      "使用帮助：\r\n"
      "分别用a1(红球1),a2(红球2),a3(红球3),a4(红球4),a5(红球5),a6(红球6),a7(蓝球),"
      "代表上期开奖的6个红球和一个蓝球，您可以将这几个球加减乘除(+-*/),但一定按照数学运算的规律来做公式。\r\n"
      "实例：公式一：int((a1+a2)/2) 就第一个红球加上第二红球后再除以2，有可能会除不尽，那就取整数！"
      "详细使用说明请参考软件帮助文件！";
  // The online document only when there is an address to name.
  if (!AppSettings().homeUrl.empty()) help += "或者在线文档：网址：" + AppSettings().homeUrl;
  List2->setPlainText(q(help));
}

std::vector<std::string> ZDY_XDM::formulas() const {
  std::vector<std::string> out;
  for (int i = 0; i < List1->count(); ++i) out.push_back(s(List1->item(i)->text()));
  return out;
}

void ZDY_XDM::setFormulas(const std::vector<std::string>& list) {
  List1->clear();
  for (const auto& f : list) List1->addItem(q(f));
}

int ZDY_XDM::selectedKind() const {
  if (optRed->isChecked()) return kZdyRed;
  if (optBLUE->isChecked()) return kZdyBlue;
  return kZdyTail;
}

bool ZDY_XDM::CheckMzRange() {
  bool ok = CheckNumRange(typedHits(TxtMzs), typedHits(TxtMze));
  if (!ok) TxtMzs->setFocus();
  return ok;
}

void ZDY_XDM::showStored(const std::vector<std::string>& list) {
  const int row = List1->currentRow();
  const bool selected = selectedRow() >= 0;
  std::size_t at = std::string::npos;
  if (row >= 0) {
    // Found the way edits find their formula: by its text and its place among equal ones.
    const std::vector<std::string> shown = formulas();
    const auto index = static_cast<std::size_t>(row);
    at = FindFormula(list, shown[index], FormulaOccurrence(shown, index));
  }
  setFormulas(list);
  listed_ = list;
  if (at == std::string::npos) {
    List1->setCurrentItem(nullptr);
    return;
  }
  List1->setCurrentRow(static_cast<int>(at),
                       selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
}

int ZDY_XDM::selectedRow() const {
  const int row = List1->currentRow();
  return row >= 0 && List1->currentItem() && List1->currentItem()->isSelected() ? row : -1;
}

void ZDY_XDM::SaveZDYgsDb() {
  if (!CheckMzRange()) return;
  std::vector<std::string> stored, told;
  // Kept until stored: a failed write leaves them for the next save.
  if (!ApplyZDYgsEdits(pending_, stored, told)) return;
  pending_.clear();
  showStored(stored);
  // Each told once the list shows what is stored; one box that fails keeps none of the others back.
  BoxHold hold;
  for (const std::string& message : told) ShowTip(message);
  hold.end(true);
}

void ZDY_XDM::Command1_Click() {
  std::string t = EditedFormula(s(Text1->toPlainText()));
  if (t.empty() || !CheckZdyFormula(t)) return;
  List1->addItem(q(t));
  pending_.push_back(ZdyFormulaEdit::add(t));
  SaveZDYgsDb();
}

void ZDY_XDM::Command2_Click() {
  const int row = selectedRow();
  if (row < 0) return;
  pending_.push_back(ZdyFormulaEdit::remove(formulas(), static_cast<std::size_t>(row)));
  delete List1->takeItem(row);
  // Qt makes the next formula current and selected; a removed item leaves none, so a second press
  // deletes nothing until the user selects again.
  List1->clearSelection();
  List1->setCurrentItem(nullptr);
  SaveZDYgsDb();
}

void ZDY_XDM::Command3_Click() {
  std::string t = EditedFormula(s(Text1->toPlainText()));
  const int row = selectedRow();
  if (row < 0 || !CheckZdyFormula(t)) return;
  pending_.push_back(ZdyFormulaEdit::change(formulas(), static_cast<std::size_t>(row), t));
  List1->item(row)->setText(q(t));
  SaveZDYgsDb();
}

void ZDY_XDM::Command4_Click() {
  if (run_.running()) return;
  int kind = selectedKind();
  long long first = 0, last = 0;
  if (!ReadIssue(Trim(TypedNumbers(s(txtSdate->text()))), first) ||
      !ReadIssue(Trim(TypedNumbers(s(txtEdate->text()))), last)) {
    ShowTip("期号填写错误！");
    return;
  }
  bool rangeOk = CheckMzRange();
  if (List1->count() < 1 || !rangeOk) return;
  // The hit range as the 16-bit whole numbers the back-test takes.
  int minHits = 0, maxHits = 0;
  if (!FitsCInt(Val(typedHits(TxtMzs)), minHits) || !FitsCInt(Val(typedHits(TxtMze)), maxHits)) {
    ShowTip("命中数必须在-32768到32767之间！");
    TxtMzs->setFocus();
    return;
  }
  List2->setPlainText(QStringLiteral("正在计算中,请稍候......"));
  RunGuard::Scope scope(run_);
  Command4->setEnabled(false);
  RunRestore idle(this, [this] { Command4->setEnabled(true); });
  std::string report;
  // The formulas as listed: the store may lag behind a list edited while the hit range was invalid.
  bool done = RunZdyFormulaTest(formulas(), minHits, maxHits, first, last, kind, report,
                                [this] { return run_.closed(); });
  if (run_.closed()) return;
  idle.now();
  if (done) List2->setPlainText(q(report));
}

void ZDY_XDM::Command5_Click() {
  std::vector<std::string> list;
  std::string path;
  const FormulaFileRead read = ReadZDYgs(list, path);
  if (read == FormulaFileRead::Refused) return;  // the list and the store stay as they were
  if (read == FormulaFileRead::Loaded) {
    setWindowTitle(q("自定义寻胆码--" + path));
    setFormulas(list);
    // The file's list replaces the store's as a whole, edits not yet stored included.
    pending_ = {ZdyFormulaEdit::replace(list, listed_)};
    if (path.find("胆码") != std::string::npos) {
      TxtMzs->setText(QStringLiteral("1"));
      TxtMze->setText(QStringLiteral("6"));
    }
  }
  SaveZDYgsDb();
}

void ZDY_XDM::Command6_Click() {
  std::string name = ZdyKindName(selectedKind()) + "胆码";
  // The hit range is checked even with an empty list.
  bool rangeOk = CheckMzRange();
  if (List1->count() < 1 || !rangeOk) return;
  SaveZDYgs(name, formulas(), s(List2->toPlainText()));
}

bool ZDY_XDM::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // A key stands for a button: it runs as a press of the button runs.
    auto press = [this](QPushButton* button, void (ZDY_XDM::*click)()) {
      RunAction(this, ItemCaption(button), [this, click] { (this->*click)(); });
      return true;
    };
    int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == Text1) {
      if (key == Qt::Key_F1) return press(Command1, &ZDY_XDM::Command1_Click);
      if (key == Qt::Key_F2) return press(Command2, &ZDY_XDM::Command2_Click);
      if (key == Qt::Key_F3) return press(Command3, &ZDY_XDM::Command3_Click);
    } else if (watched == List1 && key == Qt::Key_Delete) {
      return press(Command2, &ZDY_XDM::Command2_Click);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ZDY_XDM::closeEvent(QCloseEvent* event) {
  run_.windowClosing();
  event->accept();
}

}  // namespace ssq
