// Dialog templates as tables: each control's id, kind, text and rectangle in dialog units,
// placed in the dialog's font by PlaceDlgItemDU.
#pragma once

#include <span>

#include <QDialog>
#include <QPushButton>
#include <QString>

enum class TemplateControl {
    Label,          ///< left-aligned static text
    RightText,      ///< right-aligned static text
    GroupBox,
    Edit,           ///< one-line edit
    Button,
    DefaultButton,  ///< the dialog's default push button
};

struct TemplateItem {
    int id;  ///< the control's object name; -1 for a static nobody reaches
    TemplateControl kind;
    const char* text;  ///< UTF-8
    int x, y, w, h;    ///< dialog units
};

/// Creates the control, names it by its id and places it; answers it.
QWidget* AddTemplateItem(QDialog* dialog, const TemplateItem& item);
void AddTemplateItems(QDialog* dialog, std::span<const TemplateItem> items);

/// The dialog's own control of that id, or null.
template <class Control>
Control* TemplateItemOf(const QWidget* dialog, int id)
{
    return dialog->findChild<Control*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

/// Runs `slot` when the dialog's button `id` is clicked.
template <class Slot>
void OnTemplateClick(QDialog* dialog, int id, Slot slot)
{
    if (auto* button = TemplateItemOf<QPushButton>(dialog, id)) QObject::connect(button, &QPushButton::clicked, dialog, slot);
}
