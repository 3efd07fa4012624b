// services_state.cpp: the shared services' state and its start-up values.
#include "services/services_state.h"

namespace services {

ServicesState state;

void reset_state() { state = ServicesState{}; }

}  // namespace services
