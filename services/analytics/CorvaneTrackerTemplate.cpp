/*
 * Registers the adapters' common base as a component type, with no fields or operations.
 */
#include "services/analytics/CorvaneTrackerTemplate.h"

#include "platform/core/Registry.h"

KZ_REGISTER(CorvaneTrackerTemplate, kz::Component, t) {}
