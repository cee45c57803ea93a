// The element enumeration shared by master data ("attr"), balls, enemies,
// party characters and skills.
#pragma once

enum Element_Number : int {
    Element_None = 0,   // no element; also the picture variant of a spent ball
    Element_First = 1,  // elements 1 to 5 each have a ball, outline and effect colour
    Element_Last = 5,
    Element_All = 6,    // wildcard in filters and counts: any element matches
    Element_Owner = 7,  // skill records: the element of the skill's owner
};
