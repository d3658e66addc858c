// What the router says about itself and its interfaces.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/vstat.h"

extern "C" {
int platform_get_router_type();

// An interface name as clients know it, from the form in which the system database stores it.
vstat portc_display_namestring(const char* stored, char* display, size_t size, uint32_t flags);
}
