// Controls of table-made dialog templates.
#include "windows/qt/dialog_template.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/qt/dialog_controls.h"
#include "windows/qt/dialog_parts.h"

namespace {

// Turns table rows into the controls of a dialog. For each row AddTemplateItem has MakeControl
// create the widget as a child of the dialog, which thereby owns it, then names it by its id and
// places it in dialog units. Rows are handled in table order.
QWidget* MakeControl(QDialog* dialog, TemplateControl kind, const QString& text)
{
    switch (kind) {
    case TemplateControl::Label: return new QLabel(text, dialog);
    case TemplateControl::RightText: {
        auto* label = new QLabel(text, dialog);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    }
    case TemplateControl::GroupBox: return new QGroupBox(text, dialog);
    case TemplateControl::Edit: return new QLineEdit(text, dialog);
    case TemplateControl::Button:
    case TemplateControl::DefaultButton: {
        auto* button = new QPushButton(text, dialog);
        button->setDefault(kind == TemplateControl::DefaultButton);
        return button;
    }
    }
    return nullptr;
}

}  // namespace

QWidget* AddTemplateItem(QDialog* dialog, const TemplateItem& item)
{
    QWidget* control = MakeControl(dialog, item.kind, QString::fromUtf8(item.text));
    // An id of -1 marks a control that gets no name, so it cannot be found by id later.
    if (item.id != -1)
        NameDlgItem(control, item.id);
    PlaceDlgItemDU(dialog, control, item.x, item.y, item.w, item.h);
    if (item.kind == TemplateControl::GroupBox)
        control->lower();  // behind the controls it frames
    return control;
}

void AddTemplateItems(QDialog* dialog, std::span<const TemplateItem> items)
{
    // Table order matters: Qt's default tab order follows the order in which the controls are
    // created.
    for (const TemplateItem& item : items) AddTemplateItem(dialog, item);
}
