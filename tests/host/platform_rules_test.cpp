// Rules of the file layer and of the layout units, checked on the host.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/FileNames.h"
#include "platform/Units.h"

namespace {

// Each row is a path and whether IsDeviceName, given an empty second argument, calls it a device.
// Device names count in any letter case, followed by colons, with an extension, with a blank
// before the extension, behind a folder of either slash, and behind the "\\.\" prefix. COM0,
// COM10, LPT, longer names, a device name used as a folder, a bare drive and an empty path do not.
TEST(FileNames, DeviceNamesAreRecognisedInEveryFolderAndSpelling) {
    const struct {
        const char* path;
        bool device;
    } cases[] = {
        {"CON", true},
        {"con", true},
        {"NUL", true},
        {"AUX", true},
        {"PRN", true},
        {"CONIN$", true},
        {"conout$", true},
        {"COM1", true},
        {"COM9", true},
        {"lpt1", true},
        {"COM1:", true},
        {"NUL:", true},
        {"COM1::", true},
        {"C:\\dir\\CON", true},
        {"C:\\dir\\nul.txt", true},
        {"C:\\dir\\Com1.log", true},
        {"C:\\dir\\aux .ini", true},
        {"C:/dir/prn", true},
        {"\\\\.\\NUL", true},
        {"\\\\.\\PhysicalDrive0", true},
        {"COM0", false},
        {"COM10", false},
        {"LPT", false},
        {"CONFIG.SYS", false},
        {"C:\\dir\\console.txt", false},
        {"C:\\CON\\wexdur.ini", false},
        {"wexdur.ini", false},
        {"C:", false},
        {"", false},
        {"NULL", false},
        {"\\\\server\\share\\file", false},
    };
    // Streaming the path makes a failing row name itself.
    for (const auto& c : cases) EXPECT_EQ(platform::IsDeviceName(c.path, {}), c.device) << c.path;
}

// The values MulDiv gives: to the nearest integer, halves away from zero.
TEST(Units, MulDivideRoundsAsTheWindowSystemDoes) {
    // The rows also expect -1 for a zero denominator, for a result past INT_MAX and for INT_MIN
    // itself, while -INT_MAX comes through unchanged.
    const struct {
        int number, numerator, denominator, result;
    } cases[] = {
        {1560, 96, 1440, 104},
        {45, 96, 1440, 3},
        {-735, 96, 1440, -49},
        {-1065, 96, 1440, -71},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {1, -1, 2, -1},
        {1, 1, -2, -1},
        {-1, 1, -2, 1},
        {10, 1, -3, -3},
        {5, 1, 3, 2},
        {-5, 1, 3, -2},
        {4, 1, 3, 1},
        {-4, 1, 3, -1},
        {0, 96, 1440, 0},
        {7, 5, 0, -1},
        {INT_MAX, 2, 1, -1},
        {INT_MIN, 1, 1, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {-INT_MAX, 1, 1, -INT_MAX},
        {1000000, 1000000, 1000, 1000000000},
    };
    // Worked rows: 1560 × 96 / 1440 is exactly 104; 3 × 1 / 2 is 1.5, so 2; -5 × 1 / 3 is -1.67,
    // so -2. INT_MAX × INT_MAX / INT_MAX giving INT_MAX shows that the product is held wider than
    // int.
    for (const auto& c : cases)
        EXPECT_EQ(platform::MulDivide(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(Units, TwipsFontsAndDpi) {
    // The hidden main window lies outside the desktop: negative places round
    // away from zero, a pixel further out than truncation would put them.
    EXPECT_EQ(platform::TwipsToPixels(-735, 96), -49);
    // -1065 × 144 / 1440 is -106.5, which rounds away from zero to -107.
    EXPECT_EQ(platform::TwipsToPixels(-1065, 144), -107);
    EXPECT_EQ(platform::TwipsToPixels(1560, 120), 130);
    // The expected heights agree with minus the value times the dpi over 7200, halves rounded away
    // from zero: 825 at 144 gives 16.5, so -17.
    EXPECT_EQ(platform::FontHeight(825, 96), -11);
    EXPECT_EQ(platform::FontHeight(825, 144), -17);
    EXPECT_EQ(platform::FontHeight(800, 120), -13);
    // A reported dpi of zero or below falls back to 96, and a positive one is used as it is.
    const struct { int reported, used; } dpis[] = {{96, 96}, {144, 144}, {120, 120}, {0, 96}, {-1, 96}};
    for (const auto& d : dpis) EXPECT_EQ(platform::UsableDpi(d.reported), d.used) << d.reported;
}

}  // namespace
