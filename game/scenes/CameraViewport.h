#pragma once
// Fits the fixed 640 x 1136 portrait layout into any screen with a letterbox or pillarbox
// viewport, once, at creation; then removes itself.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CameraAspectComponents : public kz::Component {
 public:
  float _sizeH = 1136;
  float _sizeW = 640;

  void Awake() override;

  // The viewport for a screen of the given size, starting from `current` (kept when the screen
  // has exactly the layout's proportions).
  static kz::Rect Viewport(float sizeW, float sizeH, float screenW, float screenH, kz::Rect current);
  // v in single precision, widened, rounded to two decimals with halves to even, narrowed back.
  static float R(float v);
};
