#pragma once
// The bar below the selection pane that shows how much of its medium the selection uses: the
// medium's name, the bar filled by the share used, and what is left ("Jos 123.45 MB") written on
// it. Above 90 % of the limit the bar takes the warning colour. The figures are the document's,
// measured as its capacity rule measures them.

#include "selection/SelectionKind.h"

#include <QWidget>
#include <cstdint>

class QLabel;
class QProgressBar;

namespace zv {

class CapacityMeter final : public QWidget {
    Q_OBJECT
public:
    explicit CapacityMeter(QWidget* parent = nullptr);

    void Show(std::int32_t kind, const CapacityUse& use);

    QString MediumText() const;
    QString Text() const;
    // The share used, in thousandths of the limit (0 to 1000).
    int Value() const;
    bool Warning() const { return warning_; }
    QProgressBar* Bar() const { return bar_; }

    static QColor WarningColour() { return {215, 45, 25}; }

private:
    QLabel* medium_;
    QProgressBar* bar_;
    bool warning_ = false;
};

} // namespace zv
