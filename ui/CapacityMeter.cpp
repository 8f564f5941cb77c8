/*
 * Shows how full the medium is as a label and a bar. Show() sets both anew from one set of
 * figures, and the text and value getters read them back from those widgets.
 */
#include "ui/CapacityMeter.h"

#include "ui/Commands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace zv {

CapacityMeter::CapacityMeter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CapacityMeter"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    medium_ = new QLabel(this);
    medium_->setObjectName(QStringLiteral("CapacityMedium"));
    medium_->setTextFormat(Qt::PlainText);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("CapacityBar"));
    bar_->setRange(0, 1000);
    bar_->setTextVisible(true);
    bar_->setAlignment(Qt::AlignCenter);
    layout->addWidget(medium_);
    layout->addWidget(bar_, 1);
    // A new progress bar has no value and gives no text, so an empty selection is shown at once.
    Show(kStartSelectionKind, CapacityUseOf(kStartSelectionKind, Selection{}));
}

void CapacityMeter::Show(std::int32_t kind, const CapacityUse& use) {
    medium_->setText(Latin1(MediumName(kind)));
    // A share of 0.4567 becomes 457 of the bar's 1000 steps.
    bar_->setValue(static_cast<int>(std::lround(use.Share() * 1000.0)));
    // The text is taken as it stands: a '%' in it would be read as a placeholder.
    bar_->setFormat(Latin1(CapacityText(use)));
    warning_ = use.NearFull();
    // Taken afresh from the widget each time, so the warning colour goes once the use falls.
    QPalette colours = palette();
    if (warning_)
        colours.setColor(QPalette::Highlight, WarningColour());
    bar_->setPalette(colours);
    bar_->update();
}

QString CapacityMeter::MediumText() const {
    return medium_->text();
}

QString CapacityMeter::Text() const {
    return bar_->text();
}

int CapacityMeter::Value() const {
    return bar_->value();
}

} // namespace zv
