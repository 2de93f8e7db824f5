/*
 * Exposes a SortedLabels list as a Qt list model kept current through a watcher the list owns. Of
 * makes the model and its Watcher on first request and afterwards finds the model through the
 * list's watcher, so every caller shares one model. Each insert, removal or change the list
 * reports is forwarded as the matching row signals, then LabelsChanged; data converts the row's
 * label with FromAnsi.
 */
#include "qt/label_list_model.h"

#include "qt/qt_text.h"

namespace kelvrin::ui {

// Owned by the list; it owns the model in turn, which has no parent.
class LabelListModel::Watcher : public SortedLabels::Watcher {
 public:
  explicit Watcher(LabelListModel* model) : model_(model) {}
  ~Watcher() override { delete model_; }
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

  LabelListModel* Model() const { return model_; }

  void BeforeInsert(int32_t row) override { model_->beginInsertRows(QModelIndex(), row, row); }
  void AfterInsert() override {
    model_->endInsertRows();
    emit model_->LabelsChanged();
  }
  void BeforeRemove(int32_t row) override { model_->beginRemoveRows(QModelIndex(), row, row); }
  void AfterRemove() override {
    model_->endRemoveRows();
    emit model_->LabelsChanged();
  }
  void Changed(int32_t row) override {
    const QModelIndex index = model_->index(row);
    emit model_->dataChanged(index, index);
    emit model_->LabelsChanged();
  }

 private:
  LabelListModel* model_;
};

LabelListModel* LabelListModel::Of(const SortedLabels& labels) {
  if (auto* watcher = dynamic_cast<Watcher*>(labels.Watching())) return watcher->Model();
  auto* model = new LabelListModel(labels);
  labels.Watch(std::make_unique<Watcher>(model));
  return model;
}

int LabelListModel::rowCount(const QModelIndex& parent) const {
  // Rows exist only under the invisible root: a flat list gives no children to a valid parent.
  return parent.isValid() ? 0 : labels_.Count();
}

QVariant LabelListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= labels_.Count() || (role != Qt::DisplayRole && role != Qt::EditRole))
    return {};
  return FromAnsi(labels_.At(index.row()));
}

}  // namespace kelvrin::ui
