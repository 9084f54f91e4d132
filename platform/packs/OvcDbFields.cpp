// OvcDbFields: registration of the entry fields.
#include "platform/packs/OvcDbFields.h"

#include "platform/vcl/TypInfo.h"

void InitOvcDbFields() {
    ControlsInitialization();
    static bool registered = false;
    if (registered) return;
    // Set before registering, so a later call repeats only ControlsInitialization and adds no
    // class a second time.
    registered = true;
    RegisterClass<TOvcDbSimpleField>();
    RegisterClass<TOvcDbPictureField>();
    RegisterClass<TOvcDbNumericField>();
}
