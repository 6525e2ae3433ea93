// Dialog templates as tables: each control's id, kind, text and rectangle in dialog units,
// placed in the dialog's font by PlaceDlgItemDU.
#pragma once

#include <span>

class QDialog;
class QWidget;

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
