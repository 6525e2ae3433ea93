// The development lists (stand-in until the weekly turn's development is built).
#include "rules/weapon_development.h"

// Stand-in: the lists stay as the map left them.
void BuildDevelopList() {}
