/*
 * Marks its own object as persistent at its first start.
 */
#include "game/scenes/BGLayer.h"

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

void BGLayer::Start() { kz::DontDestroyOnLoad(gameObject()); }

KZ_REGISTER(BGLayer, kz::Component, t) {}
