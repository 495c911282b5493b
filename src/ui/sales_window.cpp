/*
 * The online sales window: Command1 shows the stored sales table of the chosen range (default
 * start 20 issues back), and Command2 updates the sales data from the web under a progress window
 * and then shows the table again.
 */
#include "ui/sales_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include "stats/sales_table.h"
#include "stats/sales_update.h"
#include "ui/action_guard.h"
#include "ui/issue_range_input.h"
#include "ui/run_guard.h"
#include "ui/update_progress_window.h"

namespace ssq {

frmSale::frmSale(QWidget* parent)
    : AnalysisWindow(
          QStringLiteral(" 在线销售分析"),
          QStringLiteral("在线销售分析表 本表分析彩票销售网站的实时销售数据，按购买量从热到冷显示每个号码，"
                         "号码越靠前，购买的人越多。"),
          parent) {
  Frame1->setTitle(QStringLiteral("分析条件"));
  Command1 = new QPushButton(QStringLiteral("查询"), Frame1);
  Command2 = new QPushButton(QStringLiteral("更新销售数据"), Frame1);
  conditions()->addWidget(Command1);
  conditions()->addWidget(Command2);
  conditions()->addStretch(1);
  ConnectAction(Command1, &QPushButton::clicked, this, &frmSale::Command1_Click);
  ConnectAction(Command2, &QPushButton::clicked, this, &frmSale::Command2_Click);
  loadCommon(true);
  SetDefaultStart(cboSdateModel, cboEdateModel, 20);
}

void frmSale::Command1_Click() {
  ShowSaleTable(cboSdateModel.text(), cboEdateModel.text(), grid);
}

void frmSale::Command2_Click() {
  Command2->setText(QStringLiteral("更新中.."));
  Command2->setEnabled(false);
  // Nothing is put back when the window was closed while the update let events run.
  RunRestore idle(this, [this] {
    Command2->setText(QStringLiteral("更新销售数据"));
    Command2->setEnabled(true);
  });
  // The update lets events run, so the window may be deleted before it returns.
  QPointer<frmSale> self(this);
  RunWithUpdateProgress(this, QStringLiteral("更新销售数据"), QStringLiteral("正在读取销售数据…"),
                        [](const UpdateProgress&) { UpdateSaleData(); });
  // A window closed during the update is not touched again.
  if (!self) return;
  // Shows the freshly updated data.
  Command1_Click();
}

}  // namespace ssq
