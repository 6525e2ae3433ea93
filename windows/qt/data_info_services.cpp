// Data-info popups and the weekly report of the program (stand-ins until those windows are
// built).
#include "windows/data_info_services.h"

#include "windows/qt/data_info_window.h"

// Stand-in: the popup cannot show an object yet; an empty popup opens when one can.
void OpenDataInfoWin(int, int) { OpenDataInfoWin(); }
// Stand-in: the weekly report dialog is later work.
void ShowWeekReport() {}
