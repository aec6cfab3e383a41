#include "console/pager.h"

#include <utility>

namespace console {

Pager::Pager(PrintStream& out, PageRules rules, PageHeading heading)
    : out_(out), rules_(rules), heading_(std::move(heading)) {}

void Pager::heading_now() {
  if (heading_printed_) return;
  heading_printed_ = true;
  just_ejected_ = false;
  lines_ += heading_.lines;
  if (heading_.print) heading_.print(out_);
}

void Pager::block(int lines, const std::function<void()>& print, Ends ends) {
  // A page with no block yet takes any block: one taller than a page goes on
  // a page of its own instead of pushing itself on for ever.
  if (rules_.page_length > 0 && has_block_ && lines_ + lines > rules_.page_length) eject();
  heading_now();
  lines_ += lines;
  print();
  has_block_ = true;
  just_ejected_ = false;
  if (ends == Ends::Page && rules_.full_at > 0 && lines_ >= rules_.full_at) eject();
}

void Pager::finish() {
  const bool page_used = heading_printed_ || has_block_;
  switch (rules_.at_end) {
    case EndOfJob::EjectUsedPage:
      if (page_used) eject();
      break;
    case EndOfJob::EjectUnlessJustEjected:
      if (!just_ejected_) eject();
      break;
  }
}

void Pager::eject() {
  out_.form_feed();
  if (rules_.line_end_after_form_feed) out_.line_end();
  lines_ = 0;
  heading_printed_ = false;
  has_block_ = false;
  just_ejected_ = true;
}

}  // namespace console
