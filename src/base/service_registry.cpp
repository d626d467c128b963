/*
 * Hands out one function-local static; instances not removed by clear() die at process exit.
 */
#include "service_registry.h"

ServiceRegistry& containerDI()
{
    static ServiceRegistry registry;
    return registry;
}
