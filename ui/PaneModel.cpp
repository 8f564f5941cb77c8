/*
 * Answers the views' questions for a table whose row count and texts come from a derived class
 * through RowCount and Text. Headers and the optional text colour are fixed at construction.
 */
#include "ui/PaneModel.h"

#include <utility>

namespace zv {

PaneModel::PaneModel(QStringList headers, std::optional<QColor> textColour, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), textColour_(textColour) {}

int PaneModel::columnCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children; only the invisible root has columns
    // and rows.
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

int PaneModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowCount();
}

QVariant PaneModel::data(const QModelIndex& index, int role) const {
    // Stale or foreign indexes stop here, so Text is called from here only with a row and column
    // inside the current counts.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::ForegroundRole:
        if (textColour_)
            return *textColour_;
        return {};
    default:
        return {};
    }
}

QVariant PaneModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
        return {};
    return headers_.at(section);
}

Qt::ItemFlags PaneModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

void PaneModel::Reset() {
    beginResetModel();
    Refresh();
    endResetModel();
}

} // namespace zv
