#pragma once
// The base of the three panes' models: a table whose rows are read from the document on demand,
// so that a pane of 100,000 rows fills at once. The document replaces rows as a whole, and the
// model follows with a reset.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <optional>

namespace zv {

class PaneModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PaneModel(QStringList headers, std::optional<QColor> textColour, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The document replaced the rows: read them again.
    void Reset();
    // A text as wide as the widest a column shows, for sizing it; empty when its header is wider.
    virtual QString WidestText(int) const { return {}; }

protected:
    // Runs inside the reset, after the views let go of the old rows.
    virtual void Refresh() {}
    virtual int RowCount() const = 0;
    virtual QString Text(int row, int column) const = 0;

private:
    QStringList headers_;
    std::optional<QColor> textColour_;
};

} // namespace zv
