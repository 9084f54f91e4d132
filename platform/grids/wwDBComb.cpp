// wwDBComb: registration of the pack's combo box.
#include "platform/grids/wwDBComb.h"

#include "platform/vcl/TypInfo.h"

void InitWwDBComb() {
    InitDBCtrls();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClass<TwwDBComboBox>();
}
