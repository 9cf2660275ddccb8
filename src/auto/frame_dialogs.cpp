#include "auto/frame_dialogs.h"

namespace dc::automatic {
namespace {

using blockers::click;
using blockers::Outcome;
using blockers::pause;
using blockers::Plan;
using blockers::Recogniser;
using blockers::Step;

// Sourcepoint's message, inside its frame. Its buttons carry the action as a class: 13 refuses
// on the first layer, 12 opens the privacy manager (in the same frame, where this script runs
// again), whose REJECT_ALL refuses and SAVE_AND_EXIT stores the choice. Type 9 is a wall that
// asks to pay or consent: refusing there leads to the payment, so it is left to the user.
constexpr Step kSourcepointReject[] = {click(".sp_choice_type_13")};
constexpr Step kSourcepointRejectAll[] = {
    click(".sp_choice_type_REJECT_ALL"),
    pause(),
    click(".sp_choice_type_SAVE_AND_EXIT"),
};
constexpr Step kSourcepointOptions[] = {click(".sp_choice_type_12")};
constexpr Plan kSourcepointPlans[] = {
    {"a wall that asks to pay or consent: left to the user", ".sp_choice_type_9", {}},
    {"reject on the first layer", ".sp_choice_type_13", kSourcepointReject},
    {"reject all in the privacy manager and save", ".sp_choice_type_REJECT_ALL",
     kSourcepointRejectAll},
    {"open the privacy manager", ".sp_choice_type_12", kSourcepointOptions},
};
constexpr Recogniser kSourcepointFrame{
    "Sourcepoint (its frame)",
    ".sp_choice_type_11, .sp_choice_type_ACCEPT_ALL, .sp_choice_type_12, .sp_choice_type_13, "
    ".sp_choice_type_REJECT_ALL",
    "", kSourcepointPlans, Outcome::kRefuses};

// TrustArc's preference manager, inside its frame: "reject all" where it has one, else
// "required only"; either is followed by its close button.
constexpr Step kTrustArcRejectAll[] = {click(".rejectAll"), pause(), click("#gwt-debug-close_id")};
constexpr Step kTrustArcRequired[] = {click(".required"), pause(), click("#gwt-debug-close_id")};
constexpr Plan kTrustArcPlans[] = {
    {"reject all", ".rejectAll", kTrustArcRejectAll},
    {"required only", ".required", kTrustArcRequired},
};
constexpr Recogniser kTrustArcFrame{"TrustArc (its frame)", "#defaultpreferencemanager", "",
                                    kTrustArcPlans, Outcome::kRefuses};

constexpr FrameDialog kFrameDialogs[] = {
    {&kSourcepointFrame, "div[id^=sp_message_container_] iframe", "Sourcepoint"},
    {&kTrustArcFrame, "iframe.truste_popframe", "Truste"},
};

}  // namespace

std::span<const FrameDialog> frame_dialogs() { return kFrameDialogs; }

}  // namespace dc::automatic
