// Element sets as bits: element e (1 to 5) is bit e - 1.
#pragma once

#include "tapcombat/Element_Number.h"

// The bit of elements 1 to 5; any other value has none.
inline int elementBit(int element) {
    return element >= Element_First && element <= Element_Last ? 1 << (element - 1) : 0;
}
