#include "core/hensuu1.h"

Hensuu1 &hensuu1()
{
    static Hensuu1 state;
    return state;
}

void resetHensuu1()
{
    hensuu1() = Hensuu1{};
}
