#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The message and its buttons live in a cross-origin frame inside the container: neither the
// page dump nor any script of ours reaches them, and the platform has no page function that
// refuses. So the message is only taken out of the page, with the class on the root element
// that locks the page's scroll and a backdrop drawn outside the frame; no choice is stored, so
// the site asks again on the next visit.
constexpr Step kRemove[] = {
    remove_all("div[id^=sp_message_container_]"),
    script("document.documentElement.classList.remove(\"sp-message-open\")"),
    remove_all(".message-overlay"),
};
constexpr Plan kPlans[] = {{"remove the message and release the scroll lock", "", kRemove}};

}  // namespace

// Sourcepoint's message: a container whose id carries the message's number.
extern const Recogniser sourcepoint{"Sourcepoint", "div[id^=sp_message_container_]", "", kPlans,
                                    Outcome::kRemoves};

}  // namespace dc::blockers::entries
