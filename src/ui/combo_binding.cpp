#include "ui/combo_binding.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace ssq {

void BindCombo(QComboBox* box, ListModel& model) {
  auto refresh = [box, &model] {
    QSignalBlocker block(box);
    QStringList items;
    for (const auto& i : model.items()) items << QString::fromStdString(i);
    bool same = box->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = box->itemText(i) == items[i];
    if (!same) {
      box->clear();
      box->addItems(items);
    }
    box->setCurrentText(QString::fromStdString(model.text()));
  };
  model.onChange = refresh;
  QObject::connect(box, &QComboBox::destroyed, [&model] { model.onChange = nullptr; });
  QObject::connect(box, &QComboBox::currentTextChanged, box, [box, &model](const QString& text) {
    auto keep = std::move(model.onChange);
    model.setText(text.toStdString());
    model.onChange = std::move(keep);
    (void)box;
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
