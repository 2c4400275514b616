/* Leaves the mark "spur:geladen" the moment its library is loaded, before the
   host calls anything: the tests of plug-ins that must not be loaded look for
   it. It has no plug-in functions. */
#include "protokoll.h"

__attribute__((constructor)) static void geladen(void) { protokoll("spur", "geladen"); }
