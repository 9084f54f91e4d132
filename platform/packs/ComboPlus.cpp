// ComboPlus: registration of the combo pack's combo boxes.
#include "platform/packs/ComboPlus.h"

#include "platform/vcl/TypInfo.h"

void InitComboPlus() {
    StdCtrlsInitialization();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClass<TDBComboBoxPlus>();
    RegisterClass<TDBLookupComboPlus>();
}
