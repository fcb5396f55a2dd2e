#pragma once
// A 640 x 1136 screen with one canvas filling it, for tests of pointer events and drawing, and a
// pixel check for the off-screen renderer's frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backends/headless/Offscreen.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

namespace kztest {

// What a dragged object does in its OnDrag: follows the pointer within its parent.
inline void FollowPointer(kz::Component& dragged, const kz::PointerEventData& e) {
  kz::Vector2 local;
  kz::RectTransformUtility::ScreenPointToLocalPointInRectangle(dragged.gameObject()->parent()->transform(), e.position,
                                                               nullptr, local);
  dragged.transform().localPosition = {local.x, local.y, 0};
}

class CanvasTest : public EngineTest {
 protected:
  using EngineTest::EngineTest;
  void SetUp() override {
    EngineTest::SetUp();
    kz::Screen::SetSize(640, 1136);
    canvas = kz::GameObject::Create("Canvas");
    canvas->AddComponent<kz::Canvas>();
    canvas->transform().sizeDelta = {640, 1136};
  }
  // An image of `size` at `pos` (its centre, from the parent's centre) under `parent`.
  kz::GameObject* AddImage(const std::string& name, kz::GameObject* parent, kz::Vector2 pos, kz::Vector2 size) {
    kz::GameObject* g = kz::GameObject::Create(name, parent);
    g->AddComponent<kz::Image>();
    g->transform().localPosition = {pos.x, pos.y, 0};
    g->transform().sizeDelta = size;
    return g;
  }
  kz::GameObject* canvas = nullptr;
};

struct Rgb {
  int r, g, b;
};

inline ::testing::AssertionResult PixelNear(const kz::headless::Frame& f, int x, int y, Rgb want, int tolerance) {
  kz::headless::Pixel p = f.At(x, y);
  if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(p.r) << "," << int(p.g) << ","
                                       << int(p.b) << "; expected " << want.r << "," << want.g << "," << want.b;
}

}  // namespace kztest
