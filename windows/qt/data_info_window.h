// The data-info popups that show a dropped object.
#pragma once

class QWidget;

/// Opens an empty data-info popup owned by the frame; null when none can be opened.
QWidget* OpenDataInfoWin();
