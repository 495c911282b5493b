#include "ui/combo_binding.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <memory>

namespace ssq {
namespace {

TEST(BindCombo, FollowsFillsRefillsAndTyping) {
  for (bool editable : {true, false}) {
    SCOPED_TRACE(editable);
    ListModel model;
    QComboBox box;
    box.setEditable(editable);
    BindCombo(&box, model);
    int inserted = 0;
    QObject::connect(box.model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });

    // A fill adds each item once, however long the list.
    for (int i = 0; i < 300; ++i) model.addItem(std::to_string(2003300 - i));
    model.setText(model.item(49));
    EXPECT_EQ(inserted, 300);
    EXPECT_EQ(box.count(), 300);
    EXPECT_EQ(box.currentText(), "2003251");

    // A refill with other items replaces them all.
    model.clear();
    for (const char* i : {"2004003", "2004002", "2004001"}) model.addItem(i);
    model.setText(model.item(0));
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(2), "2004001");
    EXPECT_EQ(box.currentText(), "2004003");

    // The user's choice reaches the model; the model's text reaches the box again.
    box.setCurrentIndex(2);
    EXPECT_EQ(model.text(), "2004001");
    model.setText("2004002");
    EXPECT_EQ(box.currentText(), "2004002");
  }
}

TEST(BindCombo, ModelAndBoxMayDieInEitherOrder) {
  auto model = std::make_unique<ListModel>();
  auto box = std::make_unique<QComboBox>();
  BindCombo(box.get(), *model);
  box.reset();
  model->addItem("2003001");  // the box is gone: nothing to follow
  EXPECT_EQ(model->count(), 1);

  auto box2 = std::make_unique<QComboBox>();
  BindCombo(box2.get(), *model);
  EXPECT_EQ(box2->count(), 1);
  model.reset();  // a window's members die before its child widgets
  box2.reset();
}

}  // namespace
}  // namespace ssq
