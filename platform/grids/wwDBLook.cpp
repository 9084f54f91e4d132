// wwDBLook: registration of the pack's lookup combo.
#include "platform/grids/wwDBLook.h"

#include "platform/vcl/TypInfo.h"

void InitWwDBLook() {
    StdCtrlsInitialization();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClass<TwwDBLookupCombo>();
}
