#include "ui/combo_binding.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <memory>

#include "ui/action_guard.h"

namespace ssq {

void BindCombo(QComboBox* box, ListModel& model) {
  // A fill adds thousands of items one by one: append what is new and set the text only when it
  // changed, so a fill costs one pass over the items rather than one per item.
  auto shownText = std::make_shared<QString>();
  // A window's models are its members and die before its child widgets, so nothing here reaches the
  // model once the box is gone, and the model only reaches the box while it lives.
  QPointer<QComboBox> guarded(box);
  auto refresh = [guarded, &model, shownText] {
    QComboBox* box = guarded.data();
    if (!box) return;
    QSignalBlocker block(box);
    const auto& items = model.items();
    const int have = box->count(), want = static_cast<int>(items.size());
    bool rebuilt = false;
    if (have <= want && (have == 0 || box->itemText(have - 1) == QString::fromStdString(items[have - 1]))) {
      for (int i = have; i < want; ++i) box->addItem(QString::fromStdString(items[i]));
    } else {
      box->clear();
      for (const auto& i : items) box->addItem(QString::fromStdString(i));
      rebuilt = true;
    }
    QString text = QString::fromStdString(model.text());
    if (rebuilt || text != *shownText || (have != want && !text.isEmpty() && box->currentText() != text)) {
      box->setCurrentText(text);
      *shownText = text;
    }
  };
  model.onChange = refresh;
  ConnectAction(box, &QComboBox::currentTextChanged, box, [&model, shownText](const QString& text) {
    auto keep = std::move(model.onChange);
    model.setText(text.toStdString());
    *shownText = text;
    model.onChange = std::move(keep);
  });
  refresh();
}

QComboBox* AddBoundCombo(QBoxLayout* row, QWidget* parent, const QString& caption, ListModel& model,
                         bool editable) {
  auto* box = new QComboBox(parent);
  box->setEditable(editable);
  box->setMinimumWidth(105);
  BindCombo(box, model);
  row->addWidget(new QLabel(caption, parent));
  row->addWidget(box);
  return box;
}

}  // namespace ssq
