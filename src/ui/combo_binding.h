#pragma once
#include <QComboBox>

#include "platform/grid/list_model.h"

namespace ssq {

// Keeps an editable combo box and a filled list model in step: filling the model refills the box,
// typing into the box updates the model's text.
void BindCombo(QComboBox* box, ListModel& model);

}  // namespace ssq
