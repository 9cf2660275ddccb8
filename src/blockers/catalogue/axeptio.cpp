#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Axeptio's widget answers only a moment after it is drawn. Newer builds draw it in an open
// shadow root as far as is known; the steps try the light DOM too, and each finds nothing where
// the button is not.
constexpr char kDismiss[] = "button#axeptio_btn_dismiss, button.ax-discardButton";
constexpr Step kDismissSteps[] = {
    pause(),
    click(kDismiss),
    shadow_click(".axeptio_mount .needsclick", kDismiss),
};
constexpr Plan kPlans[] = {{"refuse with the widget's dismiss", "", kDismissSteps}};

}  // namespace

// Axeptio: its widget while open, or its mount.
extern const Recogniser axeptio{"Axeptio", ".axeptio_widget.axeptio-widget--open, .axeptio_mount",
                                "", kPlans};

}  // namespace dc::blockers::entries
