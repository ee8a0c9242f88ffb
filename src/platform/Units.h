#pragma once
// Layout units: twips (1/1440 inch) and points become pixels at the screen's
// DPI, rounded exactly as the window system's MulDiv rounds, so that a
// window lands on the pixel Windows itself would compute.
#include <cstdint>

namespace platform {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDefaultDpi = 96;

// number * numerator / denominator with a 64-bit intermediate, rounded to
// the nearest integer, halves away from zero; -1 for a zero denominator or
// a result outside the int range (as MulDiv, for arguments above INT_MIN).
constexpr int MulDivide(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const std::int64_t half = divisor / 2;
    const std::int64_t result = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    if (result > 2147483647 || result < -2147483647) return -1;
    return static_cast<int>(result);
}

// Twips to pixels at `dpi` dots per inch (15 twips a pixel at 96 dpi).
constexpr int TwipsToPixels(int twips, int dpi) { return MulDivide(twips, dpi, kTwipsPerInch); }

// The height that CreateFont takes for a font of `centiPoints` hundredths of
// a point: negative, so that it is the character height without leading.
constexpr int FontHeight(int centiPoints, int dpi) { return -MulDivide(centiPoints, dpi, 7200); }

// The DPI the screen reported, or 96 when it reported none.
constexpr int UsableDpi(int reported) { return reported > 0 ? reported : kDefaultDpi; }

}  // namespace platform
