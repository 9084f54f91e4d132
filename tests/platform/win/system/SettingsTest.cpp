/*
 * Changes the emulated Windows version, the NT flag and the ctl3d switch, and checks what the
 * version, flag and module queries then answer. The settings are global, so the fixture resets
 * them before and after each test.
 */
#include "SystemFixture.h"
#include "platform/rtl/Exceptions.h"

using namespace win;

using KernelTest = SystemTest;

TEST_F(KernelTest, VersionFollowsTheSetting) {
    // Low byte 3 and next byte 0x0A, which is 10, make version 3.10; 0x5F below is 95.
    EXPECT_EQ(LOWORD(GetVersion()), 0x0A03);
    EXPECT_FALSE(NewLookInForce());
    SetWindowsVersion(WinVersion::V3_95);
    EXPECT_EQ(LOWORD(GetVersion()), 0x5F03);
    EXPECT_TRUE(NewLookInForce());
    // Read the Windows way: low byte the major version, next byte the minor.
    EXPECT_EQ(GetVersion() & 0xFF, 3u);
    EXPECT_EQ((GetVersion() >> 8) & 0xFF, 95u);
}

TEST_F(KernelTest, ParsesOnlyTheTwoVersions) {
    EXPECT_EQ(ParseWindowsVersion("3.10"), WinVersion::V3_10);
    EXPECT_EQ(ParseWindowsVersion("3.95"), WinVersion::V3_95);
    for (const char* bad : {"", "3.11", "4.0", "3.95x", "395"})
        EXPECT_THROW(ParseWindowsVersion(bad), EConvertError) << bad;
}

TEST_F(KernelTest, WinFlagsReportNtOnlyWhenSet) {
    EXPECT_EQ(GetWinFlags() & WF_WINNT, 0u);
    EXPECT_NE(GetWinFlags() & WF_PMODE, 0u);
    SetWindowsNT(true);
    EXPECT_EQ(GetWinFlags() & WF_WINNT, 0x4000u);
    EXPECT_NE(GetWinFlags() & WF_PMODE, 0u);
}

TEST_F(KernelTest, Ctl3dModuleOnlyWhileLoaded) {
    const char* names[] = {"ctl3dv2.dll", "CTL3DV2", "CTL3DV2.DLL", "Ctl3dV2.Dll",
                           "C:\\WINDOWS\\SYSTEM\\CTL3DV2.DLL"};
    // The same spellings are tried before and after loading, so the zeros here come from the
    // module being absent and not from a name that fails to match. Case, extension and folder make
    // no difference.
    for (const char* name : names) EXPECT_EQ(GetModuleHandle(name), 0) << name;
    SetCtl3dLoaded(true);
    const HMODULE h = GetModuleHandle("ctl3dv2.dll");
    EXPECT_NE(h, 0);
    for (const char* name : names) EXPECT_EQ(GetModuleHandle(name), h) << name;
    for (const char* other : {"ctl3d.dll", "CTL3DV2X", "USER", "", (const char*)nullptr})
        EXPECT_EQ(GetModuleHandle(other), 0) << (other ? other : "(null)");
}

TEST_F(KernelTest, ProgramModuleIsFoundByName) {
    const HMODULE h = RegisterModule("PLXTESTA");
    ASSERT_NE(h, 0);
    // Registering again under another case and with an extension yields the existing handle, not a
    // second module.
    EXPECT_EQ(RegisterModule("plxtesta.exe"), h);
    EXPECT_EQ(GetModuleHandle("plxtesta"), h);
    EXPECT_NE(h, GetModuleHandle("ctl3dv2.dll"));
    EXPECT_EQ(RegisterModule(""), 0);
    EXPECT_EQ(RegisterModule("ctl3dv2.dll"), 0); // a library, not the program's
}
