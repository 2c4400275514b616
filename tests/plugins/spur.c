/* Marks "spur:geladen" the moment its library is loaded, before anything is called. */
#include "protokoll.h"

__attribute__((constructor)) static void geladen(void) { protokoll("spur", "geladen"); }
