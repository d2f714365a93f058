/*
 * Draws random numbers from one shared generator, or from a test function while one is set.
 */
#include "platform/random.h"

#include <cmath>
#include <random>

namespace platform {
namespace {
std::mt19937 generator;
std::function<double()> testSource;
} // namespace

void seedRandom(unsigned seed)
{
    generator.seed(seed);
}

double nextRandom()
{
    if (testSource) return testSource();
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

int randomDraw(int n)
{
    // With n = 6, r = 0.99 gives floor(5.94) + 1 = 6.
    return int(std::floor(n * nextRandom())) + 1;
}

void setRandomForTesting(std::function<double()> source)
{
    testSource = std::move(source);
}

} // namespace platform
