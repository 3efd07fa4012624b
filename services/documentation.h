// documentation.h: GAMEDOCS.DOC, shown as a pager and printed.
#pragma once

#include <cstdint>

#include "pc/far_ptr.h"

namespace services {

// The whole file in a DOS memory block, or a null pointer after reporting the problem.
pc::FarPtr load_documentation(uint32_t& size);
void view_documentation();
void print_documentation();

}  // namespace services
