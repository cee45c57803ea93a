// Puts the host data back to its load-time state at the end of a battle.
#pragma once

namespace host {

// Removes every record from each host table that exists (the tables stay set).
void emptyHostContainers();
// Drops the module's references to the host tables, the check key and the
// registered layer, and resets the values that have reset values. The tables'
// records are left as they are for anyone else who holds them.
void resetHostData();

}  // namespace host
