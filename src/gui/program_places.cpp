// The finder's places on the system the program runs on.
#include "program_places.h"

#include "game/system_places.h"

FinderPlaces ProgramFinderPlaces() {
    return SystemFinderPlaces();
}
