// DBLookup: registration of the lookup controls.
#include "platform/dbctrls/DBLookup.h"

#include "platform/vcl/TypInfo.h"

// Grids are initialised too because TDBLookupList descends from TCustomGrid; the flag guards only
// the registrations.
void InitDBLookup() {
    StdCtrlsInitialization();
    GridsInitialization();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClass<TDBLookupCombo>();
    RegisterClass<TDBLookupList>();
}
