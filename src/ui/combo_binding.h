#pragma once
#include <QBoxLayout>
#include <QComboBox>

#include "platform/grid/list_model.h"

namespace ssq {

// Keeps an editable combo box and a filled list model in step: filling the model refills the box,
// typing into the box updates the model's text.
void BindCombo(QComboBox* box, ListModel& model);

// Adds a caption and a combo box bound to model to a row; returns the box.
QComboBox* AddBoundCombo(QBoxLayout* row, QWidget* parent, const QString& caption, ListModel& model,
                         bool editable);

}  // namespace ssq
