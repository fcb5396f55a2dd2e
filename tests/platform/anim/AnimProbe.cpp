/*
 * Animation events that reach the probe are appended to one static list, which outlives scenes and
 * tests, so a test must clear it before it counts. AnimMark records first and reacts afterwards,
 * so its entry holds the state that fired it, not the one Play switches to.
 */
#include "AnimProbe.h"

#include "platform/core/Registry.h"
#include "platform/time/Time.h"

namespace kztest {

KZ_REGISTER(AnimProbe, kz::Component, t) {
  t.Op("AnimMark", &AnimProbe::AnimMark);
  t.Op("AnimHit", &AnimProbe::AnimHit);
  t.Op("AnimTick", &AnimProbe::AnimTick);
}
KZ_REGISTER(AnimBystander, kz::Component, t) {}

std::vector<FiredEvent>& AnimProbe::fired() {
  static std::vector<FiredEvent> f;
  return f;
}

void AnimProbe::Record(const std::string& op, const std::string& arg) {
  auto* a = GetComponent<kz::Animator>();
  fired().push_back({op, arg, kz::Time::frameCount(), a ? a->currentState() : ""});
}

void AnimProbe::AnimMark(const std::string& arg) {
  Record("AnimMark", arg);
  if (arg != reactTo) return;
  if (destroyInstead) kz::Object::Destroy(gameObject());
  else if (auto* a = GetComponent<kz::Animator>()) a->Play(playState);
}
void AnimProbe::AnimHit(int value) { Record("AnimHit", std::to_string(value)); }
void AnimProbe::AnimTick() { Record("AnimTick", ""); }

}  // namespace kztest
