/*
 * Builds the controls common to the search dialogs from a layout in dialog units. Both buttons
 * only end the dialog, with accept or reject; the caller reads Query afterwards.
 */
#include "ui/SearchDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace zv {

SearchDialog::SearchDialog(const QString& title, QSize size, const QString& question, const Layout& layout,
                           QWidget* parent)
    : TemplateDialog(title, size.width(), size.height(), parent) {
    find_ = AddButton(QStringLiteral("Nadji"), layout.find.x(), layout.find.y(), 50, 14, true);
    cancel_ = AddButton(QStringLiteral("Odustani"), layout.cancel.x(), layout.cancel.y(), 50, 14, false);
    AddLabel(question, layout.question.x(), layout.question.y(), layout.question.width(),
             layout.question.height());
    edit_ = AddEdit(layout.edit.x(), layout.edit.y(), layout.edit.width(), layout.edit.height());
    edit_->setObjectName(QStringLiteral("Query"));
    connect(find_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The buttons were created first and so come first in the tab order; the focus is set here so
    // that typing starts in the edit.
    edit_->setFocus();
}

QString SearchDialog::Query() const {
    return edit_->text();
}

} // namespace zv
