// The few functions of a simulation's draws written in plain IEEE 754 arithmetic (sums,
// products, quotients, exact scaling by powers of two), so that a seed gives the same bits
// with every C library and on every processor: the C library picks among versions of its
// log and exp by what the processor has, and they may differ in the last bit.
#pragma once

// The natural logarithm of x > 0 (within a couple of units in the last place).
double portable_log(double x);
// log(1 + x), accurate for x near 0.
double portable_log1p(double x);
// exp(x) - 1, accurate for x near 0; -1 far below and infinity far above.
double portable_expm1(double x);
// x to the power n >= 0, by squaring.
double portable_power(double x, int n);
