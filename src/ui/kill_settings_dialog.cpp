/*
 * Builds the modal kill-learning settings dialog: a kill count with four choices, learning
 * periods, a hit rate in percent, and an optional number of allowed errors. The constructor fills
 * the fields from the stored settings, or from the kill-6 defaults when none are usable. A new
 * kill count refills the error list and rate through KillCountChoice; restore-defaults does the
 * same through KillCountDefaults. Confirming saves through SaveKillLearnSettings and sets
 * ShamaXuexiOK only on success. Every rejection clears it, and the kill recommendation window
 * reads it after the dialog closes.
 */
#include "ui/kill_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/text/vb.h"
#include "ui/action_guard.h"
#include "ui/window_menu.h"

namespace ssq {

frmSHAMAxuexi::frmSHAMAxuexi(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral(" 杀号学习设置(学习期数最好在10期内)"));
  auto* frame = new QGroupBox(QStringLiteral("设置条件"), this);
  auto* grid = new QGridLayout(frame);
  cboSmGs = new QComboBox(frame);
  txtQS = new QLineEdit(frame);
  txtGL = new QLineEdit(frame);
  cheYC = new QCheckBox(QStringLiteral("允许杀错个数,默认不允许杀错"), frame);
  cboycGs = new QComboBox(frame);
  Command1 = new QPushButton(QStringLiteral("确定"), frame);
  Command3 = new QPushButton(QStringLiteral("恢复默认值"), frame);
  Command2 = new QPushButton(QStringLiteral("退出"), frame);
  grid->addWidget(new QLabel(QStringLiteral("杀码个数："), frame), 0, 0);
  grid->addWidget(cboSmGs, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("学习期数："), frame), 1, 0);
  grid->addWidget(txtQS, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("杀对概率："), frame), 2, 0);
  grid->addWidget(txtGL, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("%"), frame), 2, 2);
  grid->addWidget(cheYC, 3, 0, 1, 2);
  grid->addWidget(cboycGs, 3, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command3);
  buttons->addWidget(Command2);
  grid->addLayout(buttons, 4, 0, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);

  ConnectAction(cboSmGs, &QComboBox::currentIndexChanged, this, &frmSHAMAxuexi::cboSmGs_Click);
  ConnectAction(cheYC, &QCheckBox::toggled, this, &frmSHAMAxuexi::cheYC_Click);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmSHAMAxuexi::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &frmSHAMAxuexi::Command2_Click);
  ConnectAction(Command3, &QPushButton::clicked, this, &frmSHAMAxuexi::Command3_Click);

  {
    // The blocker keeps the filling from running cboSmGs_Click. Leaving the index at -1 makes the
    // later setCurrentIndex a real change, even to 0, so the slot fires and fills cboycGs.
    QSignalBlocker block(cboSmGs);
    for (const char* item : {"杀6码", "杀12码", "杀18码", "杀24码"})
      cboSmGs->addItem(QString::fromUtf8(item));
    cboSmGs->setCurrentIndex(-1);
  }
  KillLearnSettings stored;
  // A kill index outside 0..3 counts as unusable, the same as a failed read.
  if (ReadKillLearnSettings(stored) && stored.killIndex >= 0 && stored.killIndex <= 3) {
    loaded_ = stored;
    // This runs cboSmGs_Click first, so the stored rate and error count set below overwrite what
    // showChoice put there.
    cboSmGs->setCurrentIndex(loaded_.killIndex);
    txtQS->setText(QString::number(loaded_.periods));
    txtGL->setText(QString::fromStdString(NumText(loaded_.rate)));
    if (loaded_.allowedErrors > 0) {
      cheYC->setChecked(true);
      // The stored error count is applied only if it lies within the list showChoice just filled;
      // otherwise showChoice's choice stays.
      if (loaded_.allowedErrors < cboycGs->count()) cboycGs->setCurrentIndex(loaded_.allowedErrors);
    }
  } else {
    // No usable row: the defaults of kill 6.
    cboSmGs->setCurrentIndex(0);
    txtQS->setText(QStringLiteral("10"));
    txtGL->setText(QStringLiteral("90"));
  }
  // toggled fires only on a change, so the enabled state is set here for the case where the
  // checkbox never changed.
  cheYC_Click();
  RemoveCloseMenu(this, 0);
}

void frmSHAMAxuexi::showChoice(const KillCountView& view) {
  cboycGs->clear();
  for (int i = 0; i < view.allowedItems; ++i) cboycGs->addItem(QString::number(i));
  // The shown item is chosen only after the list is refilled, since clear() leaves no index to
  // keep.
  cboycGs->setCurrentIndex(view.allowedShown);
  txtGL->setText(QString::fromStdString(view.rateText));
  cheYC->setChecked(view.allowErrors);
}

void frmSHAMAxuexi::cboSmGs_Click() {
  const int i = cboSmGs->currentIndex();
  // Index -1 has no kill count, so nothing is refilled.
  if (i >= 0) showChoice(KillCountChoice(i, loaded_));
}

void frmSHAMAxuexi::cheYC_Click() {
  cboycGs->setEnabled(cheYC->isChecked());
}

void frmSHAMAxuexi::Command1_Click() {
  KillSettingsInput input{txtQS->text().toStdString(), txtGL->text().toStdString(), cboSmGs->currentIndex(),
                          cheYC->isChecked(), cboycGs->currentIndex()};
  // A failed save leaves the dialog open and the flag unchanged.
  if (!SaveKillLearnSettings(input)) return;
  ShamaXuexiOK = true;
  accept();
}

void frmSHAMAxuexi::Command2_Click() {
  reject();
}

void frmSHAMAxuexi::Command3_Click() {
  const int i = cboSmGs->currentIndex();
  if (i < 0) return;
  showChoice(KillCountDefaults(i));
  // Periods go back to the default constant; the rate and error fields come from the defaults of
  // the chosen kill count.
  txtQS->setText(QString::fromUtf8(kDefaultKillPeriods));
}

// QDialog routes Esc and the title-bar close through reject(), so those clear the flag just like
// Exit.
void frmSHAMAxuexi::reject() {
  ShamaXuexiOK = false;
  QDialog::reject();
}

}  // namespace ssq
