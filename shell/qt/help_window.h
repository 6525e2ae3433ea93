// The help window: the game's own help pages in a text browser owned by the frame.
#pragma once

#include <QString>

class QWidget;

/// Opens (or raises) the help window at `page` ("index.html" = the contents).
void OpenHelpWindow(QWidget* owner, const QString& page = QStringLiteral("index.html"));
void CloseHelpWindow();
/// The help window's current page, empty while it is closed.
QString HelpWindowPage();
