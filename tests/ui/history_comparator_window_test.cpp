#include "ui/history_comparator_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <string>
#include <vector>

#include "stats/history_comparator.h"
#include "support/draw_generator.h"
#include "support/temp_database.h"

namespace ssq {
namespace {

QStringList shown(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

QStringList qt(const std::vector<std::string>& items) {
  QStringList out;
  for (const auto& item : items) out << QString::fromStdString(item);
  return out;
}

// List items wider than their list's viewport, as "item: needs n px, has m px".
std::vector<std::string> clippedItems(const QListWidget* list) {
  std::vector<std::string> clipped;
  const int has = list->viewport()->width();
  for (int i = 0; i < list->count(); ++i) {
    const int needs = QFontMetrics(list->font()).horizontalAdvance(list->item(i)->text()) + 8;
    if (needs > has)
      clipped.push_back(list->item(i)->text().toStdString() + ": needs " + std::to_string(needs) +
                        " px, has " + std::to_string(has) + " px");
  }
  return clipped;
}

// The numbers typed with a Chinese input method, compared with draws that share six, five and four of
// them with 03,12,15,19,22,28.
TEST(HistoryComparatorWindow, ReadsAChineseInputMethodsCommas) {
  testing::TempDatabase db;
  RecordingDesktop d;
  auto draws = testing::GenerateDraws(40);
  draws[3].reds = {3, 12, 15, 19, 22, 28};
  draws[11].reds = {3, 12, 15, 19, 22, 33};
  draws[20].reds = {1, 3, 12, 15, 19, 30};
  draws[27].reds = {3, 12, 15, 19, 22, 28};
  testing::InsertDraws(draws);
  auto item = [&](int i) {
    return QString::number(draws[i].kjqh) + "  " + QString::fromStdString(draws[i].kjhm());
  };

  frmLSBJ w;
  w.show();
  w.TxtHM->setText(QStringLiteral("03，12，15，19，22，28"));
  w.Command1->click();

  EXPECT_TRUE(d.boxes.empty()) << ::testing::PrintToString(d.texts());
  const HistoryComparison core = CompareWithHistory("03,12,15,19,22,28", {});
  ASSERT_TRUE(core.done);
  EXPECT_EQ(shown(w.L6Hong), qt(core.six));
  EXPECT_EQ(shown(w.L5Hong), qt(core.five));
  EXPECT_EQ(shown(w.L4Hong), qt(core.four));
  // The hand-made draws are there, in issue order.
  const QStringList six = shown(w.L6Hong);
  ASSERT_TRUE(six.contains(item(3)) && six.contains(item(27))) << six.join(" | ").toStdString();
  EXPECT_LT(six.indexOf(item(3)), six.indexOf(item(27)));
  EXPECT_TRUE(shown(w.L5Hong).contains(item(11)));
  EXPECT_TRUE(shown(w.L4Hong).contains(item(20)));
  EXPECT_EQ(w.LabHong6->text(), QString::number(core.six.size()));
  EXPECT_EQ(w.LabHong5->text(), QString::number(core.five.size()));
  EXPECT_EQ(w.LabHong4->text(), QString::number(core.four.size()));
  for (const QListWidget* list : {w.L6Hong, w.L5Hong, w.L4Hong})
    EXPECT_TRUE(clippedItems(list).empty()) << ::testing::PrintToString(clippedItems(list));
  QApplication::processEvents();  // the layout settles, as it does before the window paints
  for (const QLabel* count : {w.LabHong6, w.LabHong5, w.LabHong4})
    EXPECT_GE(count->contentsRect().width(), count->fontMetrics().horizontalAdvance(count->text()))
        << count->text().toStdString();
  // The window paints with the lists filled; the picture goes into the test's own folder.
  EXPECT_TRUE(w.grab().save(QString::fromStdString(db.folder() + "/lists-hc.png")));

  // An item that is not a number is named; the lists are emptied and the counts keep their text.
  w.TxtHM->setText(QStringLiteral("03，12，15x，19"));
  w.Command1->click();
  EXPECT_EQ(d.texts(), std::vector<std::string>{"“15x”不是数字：号码只能是1到33的数字，用空格或逗号分开！"});
  EXPECT_EQ(w.L6Hong->count() + w.L5Hong->count() + w.L4Hong->count(), 0);
  EXPECT_EQ(w.LabHong6->text(), QString::number(core.six.size()));
  EXPECT_TRUE(w.Command1->isEnabled());
}

}  // namespace
}  // namespace ssq
