#pragma once

#include "ui/TemplateDialog.h"

class QLineEdit;
class QPushButton;

namespace zv {

// What the two search dialogs share: a question, an edit for part of a name, and "Nadji" (the
// default button) beside "Odustani" below them.
class SearchDialog : public TemplateDialog {
    Q_OBJECT
public:
    QString Query() const;
    QLineEdit* Edit() const { return edit_; }

protected:
    // Positions in dialog units, as in the templates.
    struct Layout {
        QRect question;
        QRect edit;
        QPoint find;
        QPoint cancel;
    };
    SearchDialog(const QString& title, QSize size, const QString& question, const Layout& layout,
                 QWidget* parent);

    QPushButton* FindButton() const { return find_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QLineEdit* edit_;
    QPushButton* find_;
    QPushButton* cancel_;
};

} // namespace zv
