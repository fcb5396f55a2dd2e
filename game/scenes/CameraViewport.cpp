/*
 * Works out a centred viewport with the layout's proportions and gives it to the camera on the
 * same object. Awake checks the sizes, Viewport compares the height-to-width ratios, and R rounds
 * the results to hundredths.
 */
#include "game/scenes/CameraViewport.h"

#include <cfenv>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

// Ties go to the even digit: 0.125 becomes 12.5, then 12, and returns as 0.12.
float CameraAspectComponents::R(float v) {
  // nearbyint rounds in the current mode; the default, to nearest with ties to even, is the one wanted.
  const int mode = std::fegetround();
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(static_cast<double>(v) * 100.0) / 100.0;
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return static_cast<float>(rounded);
}

kz::Rect CameraAspectComponents::Viewport(float sizeW, float sizeH, float screenW, float screenH, kz::Rect current) {
  const float target = sizeH / sizeW;
  const float screen = screenH / screenW;
  // The screen is wider than the layout, so bars go left and right. For 1536 x 2048, r = 1.333 /
  // 1.775 = 0.751, giving x 0.12 and width 0.75.
  if (target > screen) {
    const float r = screen / target;
    return {R((1.0f - r) * 0.5f), 0.0f, R(r), 1.0f};
  }
  if (target < screen) {
    const float r = target / screen;
    return {0.0f, R((1.0f - r) * 0.5f), 1.0f, R(r)};
  }
  return current;
}

void CameraAspectComponents::Awake() {
  if (auto* camera = GetComponent<kz::Camera>()) {
    const int w = kz::Screen::width(), h = kz::Screen::height();
    // Zero sizes would end up as divisors in Viewport, so the camera then keeps its rect.
    if (w > 0 && h > 0 && _sizeW > 0 && _sizeH > 0)
      camera->rect = Viewport(_sizeW, _sizeH, static_cast<float>(w), static_cast<float>(h), camera->rect);
  } else {
    kz::Debug::LogWarning("CameraAspectComponents: no camera on " + gameObject()->Path());
  }
  kz::Object::Destroy(this);
}

KZ_REGISTER(CameraAspectComponents, kz::Component, t) {
  t.Field("_sizeH", &CameraAspectComponents::_sizeH);
  t.Field("_sizeW", &CameraAspectComponents::_sizeW);
}
