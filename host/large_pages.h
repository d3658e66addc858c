// Memory for the arenas.
#pragma once

#include <memory_resource>

namespace host {

// A large access list fills hundreds of megabytes exactly once, and in small pages a third of its time
// goes to page faults. This asks the kernel for large ones.
std::pmr::memory_resource* large_pages();

}  // namespace host
