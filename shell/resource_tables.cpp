// Compiles the program's menu, accelerator and string tables into the core.
// The build globs only the subsystem folders, so resources/ comes in through here.
#include "resources/menus.cpp"
