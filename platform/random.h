#pragma once

#include <functional>

namespace platform {

// One uniform generator for the whole program.
void seedRandom(unsigned seed);
// r in [0, 1).
double nextRandom();
// Int(n * r) + 1: a number from 1 to n (1 when n is 0).
int randomDraw(int n);

// Tests pass a function giving each r; an empty function restores the generator.
void setRandomForTesting(std::function<double()> source);

} // namespace platform
