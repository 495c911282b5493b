/*
 * Builds the progress line as a boxed frame of caption, 已完成: and an empty value label. A trailing
 * stretch keeps them left-aligned, and the frame stays hidden until a run shows it.
 */
#include "ui/progress_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace ssq {

ProgressFrame BuildProgressFrame(QWidget* parent, const QString& caption) {
  ProgressFrame p;
  p.frame = new QFrame(parent);
  p.frame->setFrameShape(QFrame::Box);
  auto* row = new QHBoxLayout(p.frame);
  p.caption = new QLabel(caption, p.frame);
  p.done = new QLabel(QStringLiteral("已完成:"), p.frame);
  p.value = new QLabel(p.frame);
  row->addWidget(p.caption);
  row->addWidget(p.done);
  row->addWidget(p.value);
  row->addStretch(1);
  p.frame->hide();
  return p;
}

}  // namespace ssq
