// DBCtrls: registration of the data-aware controls.
#include "platform/dbctrls/DBCtrls.h"

#include "platform/vcl/TypInfo.h"

// The standard controls are initialised on every call, ahead of the guard; the flag keeps a second
// call from registering the classes again.
void InitDBCtrls() {
    StdCtrlsInitialization();
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterClass<TDBEdit>();
    RegisterClass<TDBText>();
    RegisterClass<TDBMemo>();
    RegisterClass<TDBImage>();
    RegisterClass<TDBListBox>();
    RegisterClass<TDBComboBox>();
    RegisterClass<TDBCheckBox>();
    RegisterClass<TDBRadioGroup>();
}
