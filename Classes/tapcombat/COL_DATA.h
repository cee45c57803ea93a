// Membership of a ball or a tap marker in one collision cell.
#pragma once

namespace engine {
class Array;
}

// Which half of the field an object's hit box lies in.
enum CollisionCell : int {
    CollisionCell_Straddling = 0,
    CollisionCell_Left = 1,
    CollisionCell_Right = 2,
};

struct COL_DATA {
    int cellIndex = CollisionCell_Straddling;
    // The cell array the object is in now (not owned); null until first assigned.
    engine::Array* cellList = nullptr;
};
