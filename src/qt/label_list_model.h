#pragma once
// A program's labels in their jump-list order as a Qt list model: one for
// each list, shared by every combo that shows it. Rows are read from the
// list when a view asks for them, so a combo costs nothing for the labels it
// does not show, and each edit of the program reaches the views as the one
// row it changed.
#include <QAbstractListModel>
#include <memory>

#include "model/sorted_labels.h"

namespace kelvrin::ui {

class LabelListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // The model of the list, made when first asked for; the list owns it.
  static LabelListModel* Of(const SortedLabels& labels);

  const SortedLabels& Labels() const { return labels_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 signals:
  // After each change of the rows, once every view has taken it in.
  void LabelsChanged();

 private:
  class Watcher;
  explicit LabelListModel(const SortedLabels& labels) : labels_(labels) {}

  const SortedLabels& labels_;
};

}  // namespace kelvrin::ui
