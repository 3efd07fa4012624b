// documentation.cpp: placeholder until the viewer lands.
#include "services/documentation.h"

namespace services {

pc::FarPtr load_documentation(uint32_t& size) {
    size = 0;
    return {};
}
void view_documentation() {}
void print_documentation() {}

}  // namespace services
