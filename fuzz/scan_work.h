#pragma once

// The work the recognisers' scan may do on a document: each selector it asks about a page is
// answered by a memo that decides each element once, and walked over at most once from its
// first candidate; each element's hiddenness is decided once. Checked by the HTML work fuzz
// target and by the hostile-page fault tests: a question answered by climbing from each
// candidate to the root breaks this on pages of a few kilobytes already.

#include <cstddef>
#include <span>
#include <string>

#include "blockers/recogniser_blocker.h"
#include "html/document.h"

namespace dc::fuzz {

// At most one walk and one memo per selector of each entry, and one hiddenness per element.
inline size_t scan_work_limit(std::span<const blockers::Recogniser* const> entries,
                              size_t elements) {
  size_t selectors = 0;
  for (const blockers::Recogniser* entry : entries) {
    selectors += !entry->detect.empty() + !entry->hidden_when.empty();
    for (const blockers::Plan& plan : entry->plans) selectors += !plan.when.empty();
  }
  return elements * (1 + 2 * selectors);
}

// Asks every catalogue entry about `document` as the selection would, and says how far the
// scan's work went past its limit; empty when within it.
inline std::string excess_scan_work(const html::Document& document, std::string_view url) {
  blockers::CatalogueScan scan(blockers::catalogue());
  for (size_t e = 0; e < scan.entries().size(); ++e) {
    if (scan.detects(e, url, document)) scan.choose_plan(e, document);
  }
  size_t limit = scan_work_limit(scan.entries(), document.size());
  if (scan.work() <= limit) return "";
  return "recogniser scan: " + std::to_string(scan.work()) + " for " +
         std::to_string(document.size()) + " elements, limit " + std::to_string(limit) + "; ";
}

}  // namespace dc::fuzz
