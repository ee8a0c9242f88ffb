// The core's MulDivide against the window system's own MulDiv, for every
// argument above INT_MIN (whose negation overflows inside MulDiv).
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>

#include "platform/Units.h"

TEST(Units, MulDivideAgreesWithMulDiv) {
    const int numbers[] = {0,  1,    -1,    2,    -2,   3,   -3,      7,        -7,      15,      -15,
                           45, -735, -1065, 1560, 4215, 825, 1000003, -1000003, INT_MAX, -INT_MAX};
    const int factors[] = {1, -1, 2, -2, 3, -3, 96, 120, 144, -144, 7200, 1440, 65536, INT_MAX, -INT_MAX, 0};
    for (int number : numbers)
        for (int numerator : factors)
            for (int denominator : factors) {
                EXPECT_EQ(platform::MulDivide(number, numerator, denominator), MulDiv(number, numerator, denominator))
                    << number << " * " << numerator << " / " << denominator;
            }
}
