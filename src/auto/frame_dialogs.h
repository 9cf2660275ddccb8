#pragma once

#include <span>
#include <string_view>

#include "blockers/recogniser.h"

namespace dc::automatic {

// A consent dialog drawn in a frame from another origin, which only the automatic mode reaches:
// its script runs inside the frame too. `inside` recognises and refuses the dialog in the frame's
// own document; in the top page, the catalogue entry named `top` takes the part the page keeps
// (the frame's container, a backdrop, a scroll lock), which is released only once the frame
// matching `frame` is answered or gone, never while the dialog is up.
struct FrameDialog {
  const blockers::Recogniser* inside;
  std::string_view frame;
  std::string_view top;
};

std::span<const FrameDialog> frame_dialogs();

}  // namespace dc::automatic
