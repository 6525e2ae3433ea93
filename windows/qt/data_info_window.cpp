// The data-info popups (stand-in until the information windows are built).
#include "windows/qt/data_info_window.h"

// Stand-in: the popup does not exist yet, so none can be opened.
QWidget* OpenDataInfoWin() { return nullptr; }
