// The name of a weapon record for the displays.
#include "display/view_map_services.h"

#include <cstring>

#include "data/game_block.h"
#include "data/master_tables.h"

void GetWeaponName(int weapon, char* buffer)
{
    std::memset(buffer, 0, kWeaponNameBuffer);
    // Saved bytes pick the weapon; one past the table names nothing.
    if (!Weapons)
        return;
    WeaponCursor cursor;
    if (!cursor.SeekWeapon(weapon))
        return;
    std::memcpy(buffer, cursor.Record().name, sizeof cursor.Record().name);
}
