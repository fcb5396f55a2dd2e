/*
 * Sizes the panel to the picture for its number of active rows, then places header and rows from
 * the new top edge. Awake measures the header's distances on the template; Arrange reuses them
 * after each resize. Heights count from the panel's centre, so the top edge lies at half the
 * height.
 */
#include "game/hints/HintDialogLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/ui/UI.h"

KZ_REGISTER(HintDialogLayout, kz::Component, t) {
  using L = HintDialogLayout;
  t.Field("frame", &L::frame);
  t.Field("frames", &L::frames);
  t.Field("rows", &L::rows);
  t.Field("header", &L::header);
  t.Field("firstRowTop", &L::firstRowTop);
  t.Field("rowPitch", &L::rowPitch);
  t.Op("Arrange", &L::Arrange);
}

void HintDialogLayout::Awake() {
  // The template is laid out for its full height; the header keeps its distance to the top.
  const float top = transform().size().y / 2;
  headerFromTop_.clear();
  for (auto& h : header) headerFromTop_.push_back(h ? top - h->transform().localPosition.y : 0.f);
  measured_ = true;
}

void HintDialogLayout::Arrange() {
  // Measuring must come before the first resize, or the distances would be taken from the wrong
  // height.
  if (!measured_) Awake();
  int shown = 0;
  for (auto& r : rows)
    if (r && r->activeSelf()) ++shown;
  // No active row still gets one row's room; four rows with three frames would use the third.
  shown = std::clamp(shown, 1, std::max<int>(1, static_cast<int>(frames.size())));
  shown_ = shown;
  if (frames.empty() || !frames[shown - 1]) {
    kz::Debug::LogWarning("HintDialogLayout: no frame for " + std::to_string(shown) + " rows");
    return;
  }
  const auto& sprite = frames[shown - 1];
  if (frame) frame->sprite = sprite;
  auto& rt = transform();
  rt.sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  const float top = static_cast<float>(sprite->height) / 2;
  for (size_t i = 0; i < header.size() && i < headerFromTop_.size(); ++i)
    if (header[i]) header[i]->transform().localPosition.y = top - headerFromTop_[i];
  int slot = 0;
  for (auto& r : rows) {
    if (!r || !r->activeSelf()) continue;
    const float height = r->transform().size().y;
    // With a 600 high panel and rows 200 high, the first centre is 300 - 150 - 100 = 50 and the
    // second 50 - 216 = -166. Hidden rows take no slot.
    r->transform().localPosition.y = top - firstRowTop - slot * rowPitch - height / 2;
    ++slot;
  }
}
