// What the troop deployment window does to the game when it closes.
#include "windows/deploy_window.h"

#include "rules/deployment.h"

void PlaceArrivingWaves()
{
    CountDeployableTroops();
    AutoDeployOtherCamps();
}
